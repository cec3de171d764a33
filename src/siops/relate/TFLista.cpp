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
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/WidgetTag.h"
#include "data/TextUtil.h"
#include "components/PixelFont.h"
#include "components/ColorFromBGR.h"
#include "components/TEvGradient.h"
#include "platform/AppError.h"
#include "platform/MessageService.h"
#include "platform/WindowsPath.h"
#include "siops/common/DataSetGridModel.h"
#include "siops/common/SiopsRowKind.h"
#include "siops/relate/TFListaDelegate.h"

TFLista *FLista = nullptr;

namespace {

constexpr TColor kBandColor = 0x808040;
constexpr TColor kBandLightColor = 0xA7A653;
// The skinning component leaves controls with this tag alone.

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QWidget *fixedBand(int height, QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setFixedHeight(height);
    return band;
}

QPushButton *plainButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // Enter belongs to the search fields and the grid, never to a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}

TFLista::TFLista(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    FLista = this;
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    resize(743, 457);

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

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFLista::~TFLista()
{
    // The grid's model listens to the dataset: it goes first.
    delete m_dbGrid1;
    delete m_model;
    if (FLista == this)
        FLista = nullptr;
}

// ---- building ----

QWidget *TFLista::createTitle()
{
    m_pNome = new TEvGradient(this);
    m_pNome->setObjectName(QStringLiteral("pNome"));
    m_pNome->setFixedHeight(29);
    m_pNome->setBeginColor(kBandColor);
    m_pNome->setEndColor(kBandLightColor);
    m_pNome->setDirection(TEvGradient::TEvFillDirection::fdLeftToRight);

    m_pNomeCaption = new QLabel(m_pNome);
    m_pNomeCaption->setFont(PixelFont(QStringLiteral("Tahoma"), 15, true));
    setTextColor(m_pNomeCaption, ColorFromBGR(Colors::clMoneyGreen));
    auto *titleLayout = new QHBoxLayout(m_pNome);
    titleLayout->setContentsMargins(10, 0, 10, 0);
    titleLayout->addWidget(m_pNomeCaption);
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

    connect(m_edCodigo, &QLineEdit::textChanged, this, &TFLista::edCodigoChange);
    connect(m_bitPesquisar, &QPushButton::clicked, this, &TFLista::BitPesquisarClick);
    m_edCodigo->installEventFilter(this);
    m_edPesquisa->installEventFilter(this);
    return band;
}

QWidget *TFLista::createGrid()
{
    m_model = new DataSetGridModel(m_cdsDados, {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    m_delegate = new TFListaDelegate(this);

    m_dbGrid1 = new QTableView(this);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    setTag(m_dbGrid1, kSkipTag);
    m_dbGrid1->setModel(m_model);
    m_dbGrid1->setItemDelegate(m_delegate);
    m_dbGrid1->setFont(PixelFont(QStringLiteral("Verdana"), 11));
    m_dbGrid1->setFrameShape(QFrame::NoFrame);
    m_dbGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbGrid1->setTabKeyNavigation(false);
    m_dbGrid1->setShowGrid(true);
    m_dbGrid1->setWordWrap(false);

    QHeaderView *titles = m_dbGrid1->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->resizeSection(0, 96);
    titles->resizeSection(1, 615);
    const QColor light = ColorFromBGR(kBandLightColor), dark = ColorFromBGR(kBandColor);
    titles->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: white; font-family: Verdana; font-size: 11px; padding: 2px;"
                       " border: 0px; border-right: 1px solid %2;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
                       "QHeaderView::section:hover { background: %1; }")
            .arg(light.name(), dark.name()));

    QHeaderView *indicator = m_dbGrid1->verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setDefaultSectionSize(18);
    indicator->setFixedWidth(14);
    indicator->setDefaultAlignment(Qt::AlignCenter);

    connect(m_model, &DataSetGridModel::currentRowChanged, this, &TFLista::followDataSet);
    connect(m_dbGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_model->moveCursorTo(current.row()); });
    connect(m_dbGrid1, &QAbstractItemView::doubleClicked, this, &TFLista::DBGrid1DblClick);
    m_dbGrid1->installEventFilter(this);
    return m_dbGrid1;
}

QWidget *TFLista::createStatusStrip()
{
    QWidget *panel5 = fixedBand(28, this);
    panel5->setObjectName(QStringLiteral("Panel5"));
    panel5->setAutoFillBackground(true);
    QPalette palette = panel5->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(kBandColor));
    panel5->setPalette(palette);

    m_lblStatus = new QLabel(panel5);
    m_lblStatus->setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    setTextColor(m_lblStatus, Qt::yellow);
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
    m_btnOK = plainButton(QStringLiteral("&OK"), band);
    m_btncancelar = plainButton(QStringLiteral("&Voltar"), band);

    auto *buttons = new QHBoxLayout(band);
    buttons->setContentsMargins(6, 4, 8, 4);
    buttons->addWidget(m_spHelp);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btncancelar);

    connect(m_spHelp, &QToolButton::clicked, this, &TFLista::spHelpClick);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    return band;
}

// ---- the list and the search ----

QString TFLista::filterFor(const QString &code, const QString &description)
{
    const QString typed = text::quoted(text::upperAscii(description));
    if (!code.isEmpty()) {
        if (description.isEmpty())
            return QStringLiteral(" CODIGO LIKE  '") + text::quoted(code) + QStringLiteral("%'");
        return QStringLiteral(" CODIGO LIKE '") + text::quoted(code) + QStringLiteral("%' AND Upper(Descricao) like '%") + typed
               + QStringLiteral("%'");
    }
    if (!description.isEmpty())
        return QStringLiteral(" Upper(Descricao) LIKE '%") + typed + QStringLiteral("%'");
    return {};
}

bool TFLista::loadList()
{
    m_loadedPath.clear();
    if (Arquivo.isEmpty()) {
        openEmpty();
        return false;
    }
    const QFileInfo file(WindowsPath::toLocal(Arquivo));
    if (!file.isFile()) {
        openEmpty();
        SiopsCodeList::showMissingList();
        return false;
    }
    try {
        const SiopsListLayout layout = SiopsCodeList::loadAnyLayout(m_cdsDados, Arquivo);
        m_delegate->setMarkerField(SiopsCodeList::markerField(layout));
    } catch (const AppError &error) {
        openEmpty();
        showAttention(error.message(), this);
        return false;
    }
    m_loadedPath = Arquivo;
    m_loadedTime = file.lastModified();
    m_loadedSize = file.size();
    return true;
}

// Without its list the picker still answers its caller: an empty CODIGO and
// TAG, which the caller refuses like a title.
void TFLista::openEmpty()
{
    m_cdsDados.Close();
    m_cdsDados.FieldDefs() = SiopsCodeList::fields(SiopsListLayout::Layout2018);
    m_cdsDados.setPersistentFields(true);
    m_cdsDados.CreateDataSet();
    m_delegate->setMarkerField(SiopsCodeList::markerField(SiopsListLayout::Layout2018));
}

bool TFLista::listIsCurrent() const
{
    if (!m_cdsDados.Active() || m_loadedPath.isEmpty() || m_loadedPath != Arquivo)
        return false;
    const QFileInfo file(WindowsPath::toLocal(Arquivo));
    return file.isFile() && file.lastModified() == m_loadedTime && file.size() == m_loadedSize;
}

// One rebuild of the rows shown, whatever the filter was before.
void TFLista::applyFilter(const QString &filter)
{
    if (filter.isEmpty()) {
        m_cdsDados.setFiltered(false);
        m_cdsDados.setFilter(QString());
        return;
    }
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
    loadList();
}

void TFLista::edCodigoChange()
{
    BitPesquisarClick();
}

void TFLista::FormShow()
{
    m_cdsDados.Close();
    loadList();
}

void TFLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// ---- keys, clicks and messages ----

bool TFLista::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_edCodigo || watched == m_edPesquisa) {
        if (isEnter(key)) {
            BitPesquisarClick();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            m_dbGrid1->setFocus();
            return true;
        }
    } else if (watched == m_dbGrid1 && isEnter(key)) {
        // Enter chooses whatever row is current; the caller refuses a title by its TAG.
        m_btnOK->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFLista::followDataSet(int row)
{
    if (row < 0 || m_dbGrid1->currentIndex().row() == row)
        return;
    m_dbGrid1->setCurrentIndex(m_model->index(row, 0));
}

void TFLista::DBGrid1DblClick()
{
    const Field *marker = m_cdsDados.Active() ? m_cdsDados.FindField(QStringLiteral("LINHA")) : nullptr;
    if (!marker && m_cdsDados.Active())
        marker = m_cdsDados.FindField(QStringLiteral("CHAVE"));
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
