/*
 * Builds the code-picker dialog in code and runs its search. The constructor stacks five bands
 * (title, search fields, a grid over cdsDados, status strip and buttons) and records the instance
 * in FLista. Every search goes through BitPesquisarClick, which builds a filter text from the two
 * fields. If listIsCurrent() finds the loaded file unchanged in path, time and size, it only
 * refilters the rows in memory. Otherwise it closes the dataset, sets the filter and reloads
 * through loadList(). A failed list is remembered in m_failed, and tellOnce() allows one message
 * per opening; hideEvent() ends the opening.
 */
#include "siops/relate/TFLista.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "data/TextUtil.h"
#include "platform/AppError.h"
#include "platform/MessageService.h"
#include "platform/WindowsPath.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/PlainButton.h"
#include "siops/common/SiopsRowKind.h"
#include "siops/common/TitleBand.h"

// Points at the last picker constructed. The destructor clears it only if it still points at that
// picker.
TFLista *FLista = nullptr;

namespace {

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Empty child of a fixed height, used as the parent of each hand-placed band.
QWidget *fixedBand(int height, QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setFixedHeight(height);
    return band;
}

}

// CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops the other window
// buttons.
TFLista::TFLista(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    FLista = this;
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    resize(743, 457);

    // The 2018 layout's fields are set up front, so the grid built below has its columns before
    // any list is read.
    m_cdsDados.setName(QStringLiteral("cdsDados"));
    m_cdsDados.FieldDefs() = SiopsCodeList::fields(SiopsListLayout::Layout2018);
    m_cdsDados.setPersistentFields(true);
    m_cdsDados.setFilterCaseInsensitive(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTitle());
    layout->addWidget(createSearchBand());
    layout->addWidget(createGrid(), 1);
    layout->addWidget(createStatusStrip());
    layout->addWidget(createButtonBand());

    // Centres the dialog on the primary screen's available area; with no screen it stays where Qt
    // puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFLista::~TFLista()
{
    if (FLista == this)
        FLista = nullptr;
}

// ---- building ----

QWidget *TFLista::createTitle()
{
    // The caption label is kept so that callers set the title text through pNomeCaption().
    m_pNome = new TitleBand(QString(), 15, this);
    m_pNome->setObjectName(QStringLiteral("pNome"));
    m_pNome->setFixedHeight(29);
    m_pNome->setDirection(TEvGradient::TEvFillDirection::fdLeftToRight);
    m_pNomeCaption = m_pNome->caption();
    return m_pNome;
}

QWidget *TFLista::createSearchBand()
{
    QWidget *band = fixedBand(56, this);
    const QFont editFont = PixelFont(QStringLiteral("Tahoma"), 13, true);

    auto *codeLabel = new QLabel(QStringLiteral("Código:"), band);
    codeLabel->move(8, 6);
    m_edCodigo = new QLineEdit(band);
    m_edCodigo->setObjectName(QStringLiteral("edCodigo"));
    m_edCodigo->setGeometry(8, 22, 94, 24);
    m_edCodigo->setFont(editFont);
    // The validator accepts digits only, up to 10 of them.
    m_edCodigo->setMaxLength(10);
    m_edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_edCodigo));
    codeLabel->setBuddy(m_edCodigo);

    auto *descriptionLabel = new QLabel(QStringLiteral("Descrição:"), band);
    descriptionLabel->move(110, 6);
    m_edPesquisa = new QLineEdit(band);
    m_edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    m_edPesquisa->setGeometry(110, 22, 478, 24);
    m_edPesquisa->setFont(editFont);
    descriptionLabel->setBuddy(m_edPesquisa);

    m_bitPesquisar = plainButton(QStringLiteral("Pesquisa"), band);
    m_bitPesquisar->setGeometry(596, 20, 90, 28);

    // Each change in the code field searches at once. The description field searches only on Enter
    // or on the button, through eventFilter().
    connectGuarded(m_edCodigo, &QLineEdit::textChanged, this, &TFLista::edCodigoChange);
    connectGuarded(m_bitPesquisar, &QPushButton::clicked, this, &TFLista::BitPesquisarClick);
    m_edCodigo->installEventFilter(this);
    m_edPesquisa->installEventFilter(this);
    return band;
}

QWidget *TFLista::createGrid()
{
    m_dbGrid1 = std::make_unique<DataSetGrid>(
        m_cdsDados,
        std::vector<DataSetGrid::Column>{{QStringLiteral("CODIGO"), QStringLiteral("Código"), 96},
                                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 615}},
        this);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dbGrid1->setFont(PixelFont(QStringLiteral("Verdana"), 11));
    m_dbGrid1->setTitleFont(PixelFont(QStringLiteral("Verdana"), 11));
    m_dbGrid1->setFrameShape(QFrame::NoFrame);
    m_dbGrid1->setTabKeyNavigation(false);
    // The styler reads m_markerField at paint time, so a list loaded later in another layout
    // changes which field marks the titles.
    m_dbGrid1->setCellStyler([this](const DataSetGrid::Cell &cell) {
        return cellStyle(cell.recNo(), cell.text(m_markerField), cell.selected());
    });
    connectGuarded(m_dbGrid1.get(), &QAbstractItemView::doubleClicked, this, &TFLista::DBGrid1DblClick);
    m_dbGrid1->installEventFilter(this);
    return m_dbGrid1.get();
}

QWidget *TFLista::createStatusStrip()
{
    QWidget *panel5 = fixedBand(28, this);
    panel5->setObjectName(QStringLiteral("Panel5"));
    panel5->setAutoFillBackground(true);
    QPalette palette = panel5->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(Appearance::pickerStatusStrip));
    panel5->setPalette(palette);

    m_lblStatus = new QLabel(panel5);
    m_lblStatus->setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    setTextColor(m_lblStatus, ColorFromBGR(Appearance::pickerStatusText));
    auto *statusLayout = new QHBoxLayout(panel5);
    statusLayout->setContentsMargins(8, 0, 8, 0);
    statusLayout->addWidget(m_lblStatus);
    return panel5;
}

QWidget *TFLista::createButtonBand()
{
    QWidget *band = fixedBand(40, this);
    m_spHelp = new QToolButton(band);
    m_spHelp->setAutoRaise(true);
    m_spHelp->setText(QStringLiteral("?"));
    m_spHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    m_spHelp->setIconSize(QSize(24, 24));
    m_spHelp->setFixedSize(32, 32);
    // OK accepts and Voltar rejects; after exec(), the caller reads the current row of cdsDados.
    m_btnOK = plainButton(QStringLiteral("&OK"), band);
    m_btncancelar = plainButton(QStringLiteral("&Voltar"), band);

    auto *buttons = new QHBoxLayout(band);
    buttons->setContentsMargins(6, 4, 8, 4);
    buttons->addWidget(m_spHelp);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btncancelar);

    connectGuarded(m_spHelp, &QToolButton::clicked, this, &TFLista::spHelpClick);
    connectGuarded(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connectGuarded(m_btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    return band;
}

// ---- the list and the search ----

QString TFLista::filterFor(const QString &code, const QString &description)
{
    // With code 12 and description agua, the result is CODIGO LIKE '12%' AND Upper(Descricao) like
    // '%AGUA%'. Code alone gives the CODIGO part, description alone the Upper(Descricao) part, and
    // neither gives an empty text, which applyFilter() takes as no filter.
    const QString typed = text::quoted(text::upperAscii(description));
    if (!code.isEmpty()) {
        if (description.isEmpty())
            return QStringLiteral(" CODIGO LIKE  '") + text::quoted(code) + QStringLiteral("%'");
        return QStringLiteral(" CODIGO LIKE '") + text::quoted(code) + QStringLiteral("%' AND Upper(Descricao) like '%")
               + typed + QStringLiteral("%'");
    }
    if (!description.isEmpty())
        return QStringLiteral(" Upper(Descricao) LIKE '%") + typed + QStringLiteral("%'");
    return {};
}

// A missing file leaves modified null and size -1, so two stamps of the same missing path compare
// equal.
TFLista::FileStamp TFLista::stampOf(const QString &path)
{
    const QFileInfo file(WindowsPath::toLocal(path));
    FileStamp stamp;
    stamp.path = path;
    stamp.exists = file.isFile();
    if (stamp.exists) {
        stamp.modified = file.lastModified();
        stamp.size = file.size();
    }
    return stamp;
}

bool TFLista::loadList()
{
    // Cleared first, so listIsCurrent() stays false until a read succeeds.
    m_loaded.reset();
    if (Arquivo.isEmpty()) {
        openEmpty();
        return false;
    }
    const FileStamp stamp = stampOf(Arquivo);
    if (m_failed == stamp) {
        // The same file that failed before: nothing new to read, nor to tell.
        openEmpty();
        return false;
    }
    // A missing file also counts as failed, so later keystrokes skip it until it appears.
    if (!stamp.exists) {
        openEmpty();
        m_failed = stamp;
        tellOnce([] { SiopsCodeList::showMissingList(); });
        return false;
    }
    try {
        // loadAnyLayout() reports which layout the file has, and the marker field is chosen to
        // match it.
        const SiopsListLayout layout = SiopsCodeList::loadAnyLayout(m_cdsDados, Arquivo);
        m_markerField = SiopsCodeList::markerField(layout);
    } catch (const AppError &error) {
        openEmpty();
        m_failed = stamp;
        const QString message = error.message();
        tellOnce([this, message] { showAttention(message, this); });
        return false;
    }
    // Success clears the failure record and stores the stamp that listIsCurrent() compares
    // against.
    m_failed.reset();
    m_loaded = stamp;
    return true;
}

// At most one message per opening: the search that every keystroke runs must not repeat it.
void TFLista::tellOnce(const std::function<void()> &tell)
{
    if (m_toldThisOpening)
        return;
    m_toldThisOpening = true;
    tell();
}

// Without its list the picker still answers its caller: an empty CODIGO and
// TAG, which the caller refuses like a title.
void TFLista::openEmpty()
{
    // Rebuilds an empty dataset with the 2018 fields, so CODIGO and TAG exist even when no list
    // was read.
    m_cdsDados.Close();
    m_cdsDados.FieldDefs() = SiopsCodeList::fields(SiopsListLayout::Layout2018);
    m_cdsDados.setPersistentFields(true);
    m_cdsDados.CreateDataSet();
    m_markerField = SiopsCodeList::markerField(SiopsListLayout::Layout2018);
}

bool TFLista::listIsCurrent() const
{
    // Current means the dataset is open, was read from the same Arquivo, and the file's time and
    // size on disk are unchanged. stampOf() asks the file system on every search.
    return m_cdsDados.Active() && m_loaded && m_loaded->path == Arquivo && stampOf(Arquivo) == *m_loaded;
}

// One rebuild of the rows shown, whatever the filter was before.
void TFLista::applyFilter(const QString &filter)
{
    if (filter.isEmpty()) {
        m_cdsDados.setFiltered(false);
        m_cdsDados.setFilter(QString());
        return;
    }
    // The text is set first, and filtering is switched on only if it was off, so a change of
    // filter rebuilds the rows once.
    m_cdsDados.setFilter(filter);
    if (!m_cdsDados.Filtered())
        m_cdsDados.setFiltered(true);
}

void TFLista::BitPesquisarClick()
{
    const QString filter = filterFor(m_edCodigo->text(), m_edPesquisa->text());
    if (listIsCurrent()) {
        applyFilter(filter);
        return;
    }
    // The filter belongs to the dataset: set while it is closed, it applies as the file loads.
    m_cdsDados.Close();
    applyFilter(filter);
    // On failure loadList() opens an empty list, so the grid still has an open dataset.
    loadList();
}

void TFLista::edCodigoChange()
{
    BitPesquisarClick();
}

void TFLista::FormShow()
{
    // Each opening closes the dataset and reads the file again, whatever listIsCurrent() would
    // say; the filter from an earlier search stays on the dataset.
    m_cdsDados.Close();
    loadList();
}

void TFLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window,
    // and do not reload.
    if (!event->spontaneous())
        FormShow();
}

// Closing ends an opening: the next one reads a failed list again and tells its trouble again.
void TFLista::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        m_toldThisOpening = false;
        m_failed.reset();
    }
}

// ---- keys, clicks and messages ----

bool TFLista::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; every other event goes to QDialog.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_edCodigo || watched == m_edPesquisa) {
        if (isEnterKey(key)) {
            // The search runs inside runGuarded, like the handlers connected through
            // connectGuarded.
            runGuarded([this] { BitPesquisarClick(); });
            return true;
        }
        // Down moves focus from an edit into the grid, so the list can be browsed from the
        // keyboard.
        if (key->key() == Qt::Key_Down) {
            m_dbGrid1->setFocus();
            return true;
        }
    } else if (watched == m_dbGrid1.get() && isEnterKey(key)) {
        // Enter chooses whatever row is current; the caller refuses a title by its TAG.
        m_btnOK->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

DataSetGrid::CellStyle TFLista::cellStyle(int recNo, const QString &marker, bool selected)
{
    DataSetGrid::CellStyle style;
    style.text = Qt::black;
    // Odd record numbers get pickerOddRow, so record 3 is odd and record 4 even. The title colour
    // replaces the stripe, and the selected colour replaces both, with bold only on a title.
    style.background = ColorFromBGR(recNo % 2 != 0 ? Appearance::pickerOddRow : Appearance::pickerEvenRow);
    const bool title = SiopsRowKind::paintedAsTitle(marker);
    if (title)
        style.background = ColorFromBGR(Appearance::pickerTitleRow);
    if (selected) {
        style.background = ColorFromBGR(Appearance::pickerSelectedRow);
        style.bold = title;
    }
    return style;
}

void TFLista::DBGrid1DblClick()
{
    // With the dataset closed or the marker field absent there is no marker, and the row is
    // accepted as it is.
    const Field *marker = m_cdsDados.Active() ? m_cdsDados.FindField(m_markerField) : nullptr;
    // Only the double click asks refusedOnDoubleClick(); Enter in the grid clicks OK without this
    // check.
    if (marker && SiopsRowKind::refusedOnDoubleClick(marker->AsString())) {
        showAttention(QStringLiteral("A Conta Relacionada Não Pode Ser Título!"));
        return;
    }
    m_btnOK->click();
}

void TFLista::spHelpClick()
{
    showMessage(QStringLiteral("ATENÇÃO"),
                QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares (Quadrel)\r\r"
                               "Instale o Aplicativo "),
                MessageIcon::Information, ButtonOk, this);
}
