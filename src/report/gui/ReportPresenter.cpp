/*
 * Routes a finished report either to a presenter that tests install or to a default one that opens
 * the preview dialog modally, sized to the whole screen and maximised. A single pointer held in a
 * function-local static decides which presenter instance() hands out. install() changes that
 * pointer and takes no ownership.
 */
#include "report/gui/ReportPresenter.h"

#include <QGuiApplication>
#include <QScreen>

#include "report/gui/ReportPreviewDialog.h"

namespace {
// The pointer lives in a function-local static, so it exists before any install() call and stays
// null until one is made.
ReportPresenter *&installed()
{
    static ReportPresenter *presenter = nullptr;
    return presenter;
}
}

void ReportPresenter::present(const ReportDocument &document, const ReportSettings &settings)
{
    // The dialog copies the document and the settings into its own members, so the caller's
    // objects only need to live through this call.
    ReportPreviewDialog dialog(document, settings);
    // The whole screen also where no window manager maximises it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    // exec() blocks until the user closes the preview.
    dialog.exec();
}

ReportPresenter &ReportPresenter::instance()
{
    static ReportPresenter preview;
    // An installed presenter wins; otherwise every caller gets the same static default, which
    // shows the dialog.
    return installed() ? *installed() : preview;
}

void ReportPresenter::install(ReportPresenter *presenter)
{
    // Passing nullptr clears the override, so instance() falls back to the default presenter.
    installed() = presenter;
}
