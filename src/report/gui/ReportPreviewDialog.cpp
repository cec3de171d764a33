/*
 * Builds the report preview window: a tool bar and a horizontal splitter, with an optional outline
 * and thumbnails pane next to a scroll area that holds the pages view. Tool-bar actions, outline
 * picks and thumbnail picks all end in the pages view or in ReportOutput. ReportOutput is rebuilt
 * for each print, save, export or e-mail from the dialog's own copies of the document and
 * settings, and an AppError from it becomes an error message box. While fit-to-width is on, an
 * event filter on the scroll area's viewport refits the zoom every time the viewport is resized.
 */
#include "report/gui/ReportPreviewDialog.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/AppError.h"
#include "platform/MessageService.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/GuardedAction.h"
#include "report/gui/ReportOutlineTree.h"
#include "report/gui/ReportOutput.h"
#include "report/gui/ReportPagesView.h"
#include "report/gui/ReportThumbnailsView.h"

namespace {
// The side pane gets this width when it is shown; the rest of the dialog's width goes to the
// pages.
constexpr int kSidePaneWidth = 200; // pixels: the outline and the thumbnails
// The report files' dialogs share the folder they remember.
const QString kFileDialogKind = QStringLiteral("Relatorios");
}

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument &document, const ReportSettings &settings,
                                         QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_settings(settings)
{
    // An empty report title falls back to "Visualização".
    setWindowTitle(document.title.isEmpty() ? QStringLiteral("Visualização") : document.title);
    // Adds the maximise and minimise buttons to the dialog's title bar.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // This runs before createPanes(), which reads width() to split the panes: at 900 pixels the
    // split is 200 and 700.
    resize(900, 700);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolBar());
    layout->addWidget(createPanes());

    // This is set after the panes exist, so the event filter refits the pages on each later
    // viewport resize instead of keeping the initial percentage.
    m_fitWidth = settings.zoomMode == ZoomMode::PageWidth;
}

QToolBar *ReportPreviewDialog::createToolBar()
{
    const ReportSettings &settings = m_settings;
    auto *bar = new QToolBar(this);
    connectGuarded(bar->addAction(QStringLiteral("Imprimir")), &QAction::triggered, this,
                   &ReportPreviewDialog::printPages);
    connectGuarded(bar->addAction(QStringLiteral("Salvar...")), &QAction::triggered, this,
                   &ReportPreviewDialog::saveToFile);
    connectGuarded(bar->addAction(QStringLiteral("Exportar Planilha...")), &QAction::triggered, this,
                   &ReportPreviewDialog::exportSpreadsheet);
    // The e-mail button is only added when the settings enable e-mail.
    if (settings.emailEnabled)
        connectGuarded(bar->addAction(QStringLiteral("E-mail")), &QAction::triggered, this,
                       &ReportPreviewDialog::sendByEmail);
    // Visibility decides whether the search field exists at all, so m_search stays null without
    // it. Enabled only greys out the field and its button.
    if (settings.textSearchVisible) {
        bar->addSeparator();
        m_search = new QLineEdit(bar);
        m_search->setPlaceholderText(QStringLiteral("Localizar texto"));
        m_search->setMaximumWidth(220);
        m_search->setEnabled(settings.textSearchEnabled);
        bar->addWidget(m_search);
        QAction *find = bar->addAction(QStringLiteral("Localizar"));
        connectGuarded(find, &QAction::triggered, this, [this] { findText(m_search->text()); });
        find->setEnabled(settings.textSearchEnabled);
        // Return in the field fires the same action as the button, so both paths run one search.
        connectGuarded(m_search, &QLineEdit::returnPressed, find, &QAction::trigger);
    }
    bar->addSeparator();
    // Choosing 100% also turns off fit-to-width, through zoomToPercent.
    connectGuarded(bar->addAction(QStringLiteral("100%")), &QAction::triggered, this, [this] { zoomToPercent(100); });
    connectGuarded(bar->addAction(QStringLiteral("Largura da Página")), &QAction::triggered, this,
                   &ReportPreviewDialog::zoomToPageWidth);
    bar->addSeparator();
    connectGuarded(bar->addAction(QStringLiteral("Fechar")), &QAction::triggered, this, &QDialog::accept);
    return bar;
}

// The pages, and beside them the outline and the thumbnails where the settings show them.
QSplitter *ReportPreviewDialog::createPanes()
{
    const ReportSettings &settings = m_settings;
    // The percentage becomes a factor: 150 gives 1.5.
    m_view = new ReportPagesView(m_document, settings.zoomPercent / 100.0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    // A page narrower than the viewport is centred rather than stuck to the left edge.
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Always there, so that fitting the page to the width does not make it come and go.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Viewport resizes reach eventFilter() through this, which is what fit-to-width relies on.
    m_scroll->viewport()->installEventFilter(this);

    auto *panes = new QSplitter(Qt::Horizontal, this);
    // Neither pane can be dragged down to nothing.
    panes->setChildrenCollapsible(false);
    // With neither the outline nor the thumbnails shown, the scroll area is the splitter's only
    // child.
    if (settings.outlineVisible || settings.thumbnailsVisible) {
        auto *side = new QSplitter(Qt::Vertical, panes);
        side->setChildrenCollapsible(false);
        if (settings.outlineVisible) {
            m_outline = new ReportOutlineTree(m_document, side);
            connectGuarded(m_outline, &ReportOutlineTree::placeChosen, this, &ReportPreviewDialog::showPlace);
        }
        if (settings.thumbnailsVisible) {
            m_thumbnails = new ReportThumbnailsView(m_document, side);
            // A thumbnail pick scrolls to the top of that page.
            connectGuarded(m_thumbnails, &ReportThumbnailsView::pageChosen, this,
                           [this](int page) { showPlace(page, 0.0); });
        }
        panes->addWidget(side);
    }
    panes->addWidget(m_scroll);
    // The scroll area is always the last widget, so it takes all the extra width when the dialog
    // grows.
    panes->setStretchFactor(panes->count() - 1, 1);
    // The sizes are only set when there is a side pane to split with.
    if (panes->count() > 1)
        panes->setSizes({kSidePaneWidth, width() - kSidePaneWidth});
    return panes;
}

void ReportPreviewDialog::zoomToPercent(int percent)
{
    // Leaves fit-to-width mode, so a later resize keeps the chosen percentage.
    m_fitWidth = false;
    m_view->setZoom(percent / 100.0);
}

void ReportPreviewDialog::zoomToPageWidth()
{
    m_fitWidth = true;
    // Fits to the viewport's current width straight away; later resizes are handled by the event
    // filter.
    m_view->setZoom(m_view->zoomForWidth(m_scroll->viewport()->width()));
}

bool ReportPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The event's new width is used, so the zoom matches the size the viewport is being resized
    // to.
    if (m_fitWidth && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        m_view->setZoom(m_view->zoomForWidth(static_cast<QResizeEvent *>(event)->size().width()));
    // The event always goes on to the base class, so the viewport still resizes normally.
    return QDialog::eventFilter(watched, event);
}

void ReportPreviewDialog::showPlace(int page, double top)
{
    const QPoint place = m_view->pointOf(page, top);
    // Only the vertical position changes; the horizontal scroll stays where it was.
    m_scroll->verticalScrollBar()->setValue(place.y());
}

bool ReportPreviewDialog::findText(const QString &text)
{
    // No match only shows an information box and returns false; the view's current find is left as
    // it is.
    if (!m_view->findNext(text)) {
        showMessage(QStringLiteral("Localizar"), QStringLiteral("Texto \"%1\" não encontrado.").arg(text),
                    MessageIcon::Information, ButtonOk, this);
        return false;
    }
    const QRect found = m_view->foundRect();
    // Scrolls so the match's centre is in view, with at least 50 pixels of margin sideways and 100
    // above and below.
    m_scroll->ensureVisible(found.center().x(), found.center().y(), 50, 100);
    return true;
}

// Turns an AppError into an error message box parented to the dialog; any other exception is not
// caught here.
template <typename Action>
void ReportPreviewDialog::runAction(Action action)
{
    try {
        action();
    } catch (const AppError &error) {
        showMessage(QStringLiteral("Erro"), error.message(), MessageIcon::Error, ButtonOk, this);
    }
}

void ReportPreviewDialog::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog opens with the whole report selected, from page 1 to the last.
    printer.setFromTo(1, m_document.pageCount());
    QPrintDialog dialog(&printer, this);
    // Keeps the page range the user can type within the report's pages.
    dialog.setMinMax(1, m_document.pageCount());
    // Cancelling the print dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    runAction([&] { ReportOutput(m_document, m_settings).print(printer); });
}

QString ReportPreviewDialog::chooseFile(const QString &title, FileFormat format, bool eitherFormat)
{
    const QString pdf = QStringLiteral("Arquivo PDF (*.pdf)");
    const QString xlsx = QStringLiteral("Planilha Excel (*.xlsx)");
    // The proposed format's filter comes first and is preselected. A spreadsheet default with both
    // formats allowed gives "Planilha Excel (*.xlsx);;Arquivo PDF (*.pdf)", where ";;" separates
    // Qt file filters.
    const QString first = format == FileFormat::Spreadsheet ? xlsx : pdf;
    const QString second = format == FileFormat::Spreadsheet ? pdf : xlsx;
    FileDialog::Request request(kFileDialogKind, title, eitherFormat ? first + QStringLiteral(";;") + second : first);
    // ReportOutput proposes the file name for the format that comes first.
    request.fileName = ReportOutput(m_document, m_settings).proposedFileName(format);
    request.selectedFilter = first;
    request.completeAndConfirm = true;
    return FileDialog::save(this, request);
}

void ReportPreviewDialog::saveToFile()
{
    // Saving offers both formats, with the settings' default format first.
    const QString path = chooseFile(QStringLiteral("Salvar Relatório"), m_settings.defaultFileFormat, true);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (!path.isEmpty())
        runAction([&] { ReportOutput(m_document, m_settings).saveToFile(path); });
}

void ReportPreviewDialog::exportSpreadsheet()
{
    // Exporting offers only the spreadsheet filter.
    const QString path = chooseFile(QStringLiteral("Exportar Planilha"), FileFormat::Spreadsheet, false);
    if (!path.isEmpty())
        runAction([&] { ReportOutput(m_document, m_settings).exportSpreadsheet(path); });
}

void ReportPreviewDialog::sendByEmail()
{
    // No file is chosen here; ReportOutput does all of the sending.
    runAction([&] { ReportOutput(m_document, m_settings).sendByEmail(); });
}
