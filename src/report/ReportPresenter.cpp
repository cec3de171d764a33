/*
 * Shows a report document in a maximized modal preview dialog, or hands it to a presenter
 * installed in place of that default.
 */
#include "report/ReportPresenter.h"

#include "report/ReportPreviewDialog.h"

namespace {
// A function-local static that stays nullptr until install; installing nullptr brings the default
// preview back.
ReportPresenter *&installed()
{
    static ReportPresenter *presenter = nullptr;
    return presenter;
}
}

void ReportPresenter::present(const ReportDocument &document, const ReportSettings &settings)
{
    ReportPreviewDialog dialog(document, settings);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

ReportPresenter &ReportPresenter::instance()
{
    static ReportPresenter preview;
    return installed() ? *installed() : preview;
}

void ReportPresenter::install(ReportPresenter *presenter)
{
    installed() = presenter;
}
