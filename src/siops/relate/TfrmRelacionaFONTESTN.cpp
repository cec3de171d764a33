/*
 * Builds and runs the STN source relating screen: a title band, a grid over the report module's
 * cdsFichas, a footer with Salvar and Fechar, and a status bar. Each show the application asks for
 * reopens cdsFichas with the listing statement plus dm->FILTRO_TELA_STN and counts the rows. F2
 * opens the source search and writes the chosen code into the current record, and the grid's
 * pop-up menu clears the code in one record or in all of them. The changes stay in the dataset
 * until save hands them to ChangeLogSave on dm->Conexao. Every close goes through askToSave, and
 * m_closed stops the question being asked a second time.
 */
#include "siops/relate/TfrmRelacionaFONTESTN.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "components/WidgetTag.h"
#include "data/Tdm.h"
#include "data/TrataErro.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"
#include "dataset/DetachedControls.h"
#include "siops/common/ClearFieldMenu.h"
#include "siops/common/KeyAction.h"
#include "siops/common/PlainButton.h"
#include "siops/common/TitleBand.h"
#include "siops/common/WaitWindow.h"
#include "siops/relate/ChangeLogSave.h"
#include "siops/relate/TFrmFonteSTN.h"
#include "siops/reports/TdmRelatorio.h"

// Set by each constructor; the destructor clears it only while it still points at that instance,
// so a newer screen keeps its pointer.
TfrmRelacionaFONTESTN *frmRelacionaFONTESTN = nullptr;

namespace {

// The one field name used by the first grid column, the cell styler, the F2 write, the scan for
// missing sources and both clear actions.
const QString kSourceField = QStringLiteral("FONTE_STN");

QString currency(const QVariant &value)
{
    // Built once, on the first call; a value that does not convert to a number shows as zero, and
    // amounts use the Brazilian style with a comma for decimals.
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil.toCurrencyString(value.toDouble());
}

// The order matters: index 0 must be the source column, because the cell styler picks it out by
// cell.column() == 0. Only DOTAC has a formatter and right alignment.
std::vector<DataSetGrid::Column> columns()
{
    return {{kSourceField, QStringLiteral("FONTE STN [F2]"), 107},
            {QStringLiteral("FICHA"), QStringLiteral("FICHA")},
            {QStringLiteral("CFPRO"), QStringLiteral("FUNCIONAL"), 134},
            {QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE")},
            {QStringLiteral("SUBFUNCAO"), QStringLiteral("SUBFUNÇÃO")},
            {QStringLiteral("CATEC"), QStringLiteral("CÓDIGO"), 64},
            {QStringLiteral("NOME"), QStringLiteral("DESCRIÇÃO"), 300},
            {QStringLiteral("COD_APLICACAO"), QStringLiteral("CÓDIGO APLICAÇÃO"), 64},
            {QStringLiteral("VINGRUPONOME"), QStringLiteral("DESCRIÇÃO VÍNCULO GRUPO"), 303},
            {QStringLiteral("VINCODIGONOME"), QStringLiteral("DESCRIÇÃO VÍNCULO CÓDIGO"), 259},
            {QStringLiteral("FONINDUSO"), QStringLiteral("IDUSO")},
            {QStringLiteral("FONGRUPO"), QStringLiteral("FONTE GRUPO"), 82},
            {QStringLiteral("FONCODIGO"), QStringLiteral("FONTE CÓDIGO"), 96},
            {QStringLiteral("FONGRUPODESC"), QStringLiteral("FONTE DE RECURSO(GRUPO)"), 250},
            {QStringLiteral("FONCODIGODESC"), QStringLiteral("FONTE DE RECURSO(CÓD)"), 190},
            {QStringLiteral("DOTAC"), QStringLiteral("DOTAÇÃO"), 112, currency, Qt::AlignRight},
            {QStringLiteral("CODLO"), QStringLiteral("CODLO"), 64},
            {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 64}};
}

}

TfrmRelacionaFONTESTN::TfrmRelacionaFONTESTN(QWidget *parent)
    : QWidget(parent)
    , m_dmRelatorio(std::make_unique<TdmRelatorio>())
{
    frmRelacionaFONTESTN = this;
    setObjectName(QStringLiteral("frmRelacionaFONTESTN"));
    setWindowTitle(QStringLiteral("Relacionamento da Fonte STN"));
    resize(1000, 600);

    pTitulo = new TitleBand(QStringLiteral("Relacionamento da Fonte STN"), 16, this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setFixedHeight(41);

    StatusBar1 = new QLabel(this);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(StatusBar1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pTitulo);
    layout->addWidget(createGrid(), 1);
    layout->addWidget(createFooter());
    layout->addWidget(status);
}

// The explicit resets fix the order: the grid, which listens to cdsFichas, goes before the module
// that owns it.
TfrmRelacionaFONTESTN::~TfrmRelacionaFONTESTN()
{
    m_grid.reset();
    m_dmRelatorio.reset();
    if (frmRelacionaFONTESTN == this)
        frmRelacionaFONTESTN = nullptr;
}

// The filter is pasted in raw between the WHERE clause and ORDER BY, so it has to start with AND
// and end with a space. The fixed text ends with a space for the same reason. With an empty
// filter, every record with EXTRA 'N' and function 10 is listed.
QString TfrmRelacionaFONTESTN::sqlFichas(const QString &filter)
{
    // Outer joins: every record the main window's count finds is listed, also
    // one whose category, fund or vínculo lacks its row in the tables joined.
    return QStringLiteral(
               "SELECT DISTINCT D.FICHA, D.fonte_stn, D.EMPRESA, D.SUBFUNCAO, D.funcao, D.TIPO, D.DOTAC, D.CATEC, "
               "T.NOME, D.CODLO, D.CFPRO, D.VINGRUPO ||'-'|| D.VINCODIGO AS COD_APLICACAO, VG.VINGRUPONOME, "
               "VC.VINCODIGONOME, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, FC.FONCODIGODESC, FG.FONGRUPODESC "
               "FROM DESDIS D LEFT JOIN TABCATEC AS T ON T.CATEC = D.CATEC "
               "LEFT JOIN FONCODIGO AS FC ON FC.FONCODIGO = D.FONCODIGO "
               "LEFT JOIN FONGRUPO AS FG ON FG.FONGRUPO = D.FONGRUPO "
               "LEFT JOIN VINGRUPO AS VG on VG.VINGRUPO = D.VINGRUPO "
               "LEFT JOIN VINCODIGO AS VC on VC.VINGRUPO = D.VINGRUPO and VC.VINCODIGO = D.VINCODIGO "
               "WHERE D.EXTRA = 'N' AND D.funcao = '10' ")
           + filter + QStringLiteral("ORDER BY D.Ficha");
}

QWidget *TfrmRelacionaFONTESTN::createGrid()
{
    // The grid is given the module's cdsFichas, so the module must already exist; the
    // constructor's initializer list creates it before this runs.
    m_grid = std::make_unique<DataSetGrid>(m_dmRelatorio->cdsFichas, columns(), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setTitleFont(PixelFont(QStringLiteral("Tahoma"), 11, true));
    m_grid->setCellStyler([](const DataSetGrid::Cell &cell) {
        // Each cell reads its row's source, but only column 0 uses that to show a missing code.
        return cellStyle(cell.recNo(), cell.column() == 0, cell.text(kSourceField).isEmpty(), cell.selected());
    });
    connectGuarded(m_grid.get(), &DataSetGrid::titleClicked, this,
                   [this](int, const QString &fieldName) { DBGrid1TitleClick(fieldName); });
    KeyAction::install(m_grid.get(), Qt::Key_F2, [this] { PesquisaFonteSTN(); });
    // Escape in the grid does what keyPressEvent does for the form: it clicks Fechar, so the
    // mandatory-source check still applies.
    KeyAction::install(m_grid.get(), Qt::Key_Escape, [this] { btncancelar->click(); });

    // The menu is parented to the grid, and its two actions are connected through connectGuarded
    // like the buttons.
    PopupMenu1 = new ClearFieldMenu(QStringLiteral("FONTE STN"), m_grid.get());
    LimparaCampo1 = PopupMenu1->clearFieldAction();
    LimparTodosSIOPE1 = PopupMenu1->clearAllAction();
    connectGuarded(LimparaCampo1, &QAction::triggered, this, &TfrmRelacionaFONTESTN::LimparaCampo1Click);
    connectGuarded(LimparTodosSIOPE1, &QAction::triggered, this, &TfrmRelacionaFONTESTN::LimparTodosSIOPE1Click);
    return m_grid.get();
}

QWidget *TfrmRelacionaFONTESTN::createFooter()
{
    auto *panel = new QWidget(this);
    Label1 = new QLabel(QStringLiteral("F2 - Parametrizar com a FICHA"), panel);
    Label1->setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    btnOK = plainButton(QStringLiteral("&Salvar"), panel);
    btncancelar = plainButton(QStringLiteral("&Fechar"), panel);
    for (QPushButton *button : {btnOK, btncancelar})
        button->setMinimumHeight(30);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(Label1);
    row->addStretch(1);
    row->addWidget(btnOK);
    row->addWidget(btncancelar);
    // Fechar is also what Escape clicks, so the rules for closing live in btncancelarClick and
    // closeEvent.
    connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmRelacionaFONTESTN::btnOKClick);
    connectGuarded(btncancelar, &QPushButton::clicked, this, &TfrmRelacionaFONTESTN::btncancelarClick);
    return panel;
}

// For example, record 3 gets the odd stripe. Its source cell becomes the missing-code colour when
// the source is empty. When the row is selected, the other cells take the selected colour, while
// the source cell keeps its stripe or its missing-code colour and only turns bold.
DataSetGrid::CellStyle TfrmRelacionaFONTESTN::cellStyle(int recNo, bool sourceColumn, bool sourceEmpty, bool selected)
{
    DataSetGrid::CellStyle style;
    style.text = Qt::black;
    style.background = ColorFromBGR(recNo % 2 != 0 ? Appearance::relatingOddRow : Appearance::relatingEvenRow);
    if (sourceColumn && sourceEmpty)
        style.background = ColorFromBGR(Appearance::relatingMissingCode);
    if (selected) {
        if (!sourceColumn)
            style.background = ColorFromBGR(Appearance::relatingSelectedRow);
        style.bold = true;
    }
    return style;
}

// ---- showing and closing ----

void TfrmRelacionaFONTESTN::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show the application asks for reloads the list. A spontaneous show, sent by the
    // window system, leaves the rows and the cursor as they are.
    if (!event->spontaneous())
        FormShow();
}

void TfrmRelacionaFONTESTN::FormShow()
{
    ClientDataSet &records = m_dmRelatorio->cdsFichas;
    // Closed first so that the new statement takes effect on Open. The filter is read again each
    // time, and FONTES_PENDENTES counts the rows at opening; later edits do not change it.
    records.Close();
    records.setCommandText(sqlFichas(dm->FILTRO_TELA_STN));
    records.Open();
    FONTES_PENDENTES = records.RecordCount();
    StatusBar1->setText(QString::number(FONTES_PENDENTES) + QStringLiteral(" Registros Encontrados..."));
}

void TfrmRelacionaFONTESTN::btncancelarClick()
{
    ClientDataSet &records = m_dmRelatorio->cdsFichas;
    // With the dataset closed nothing can be checked, so the screen closes at once.
    if (records.Active()) {
        records.First();
        // Opened because records lacked a source: it stays until each listed one has one.
        if (!dm->FILTRO_TELA_STN.isEmpty() && stopAtFirstWithoutSource()) {
            showAttention(QStringLiteral("É obrigatório o preenchimento da FONTE STN para a geração dos Valores do "
                                         "SIOPS 2019, por favor relacione todas!"));
            return;
        }
    }
    // With no filter, or with every listed record holding a source, the screen closes; the
    // unsaved-changes question then comes from closeEvent.
    dm->FECHA_FORM(this);
}

bool TfrmRelacionaFONTESTN::stopAtFirstWithoutSource()
{
    ClientDataSet &records = m_dmRelatorio->cdsFichas;
    // Held for the whole scan, including the early return, which leaves the record it found
    // current.
    const DetachedControls detached(records);
    for (records.First(); !records.Eof(); records.Next())
        if (records.FieldByName(kSourceField).AsString().isEmpty())
            return true;
    // When every record has a source, the cursor goes back to the first row instead of staying at
    // Eof.
    records.First();
    return false;
}

// Every way of closing comes here: "Fechar", "Sair", another screen opening, the main window closing.
void TfrmRelacionaFONTESTN::closeEvent(QCloseEvent *event)
{
    // A close is refused only when the user chose to save and that save failed. Answering No
    // closes the screen and drops the pending sources.
    if (!m_closed && !askToSave()) {
        event->ignore();
        return;
    }
    m_closed = true;
    // Deletion is asked for only after the close is agreed, so a refused close keeps the widget
    // and its unsaved rows alive.
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(event);
}

bool TfrmRelacionaFONTESTN::askToSave()
{
    ClientDataSet &records = m_dmRelatorio->cdsFichas;
    // Nothing to offer when the list was never opened or holds no change.
    if (!records.Active() || records.ChangeCount() == 0)
        return true;
    const MessageButton answer = showMessage(QStringLiteral("Atenção"),
                                             QStringLiteral("Existem Dados Sem Gravar, Deseja Gravar Antes de Fechar?"),
                                             MessageIcon::Question, ButtonYes | ButtonNo);
    if (answer != ButtonYes)
        return true;
    // PENDENTES is true only while this save runs, so save skips its success message; the rollback
    // puts back the old value on return.
    const QScopedValueRollback announceNothing(PENDENTES, true);
    // What was not saved stays on the screen, so that it is not lost.
    return save();
}

void TfrmRelacionaFONTESTN::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        btncancelar->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- saving ----

void TfrmRelacionaFONTESTN::btnOKClick()
{
    save();
}

bool TfrmRelacionaFONTESTN::save()
{
    ClientDataSet &records = m_dmRelatorio->cdsFichas;
    // An empty result counts as a failure, and no message is shown for it here.
    const std::optional<ChangeLogSave::Result> saved = ChangeLogSave::applyFromScreen(records, dm->Conexao);
    if (!saved)
        return false;
    // The cursor goes back to the first row after any save that ran, whether or not it succeeded.
    if (records.Active())
        records.First();
    // The text of the first refused row goes to TrataErro, followed by the notice that nothing was
    // saved. Returning false also stops a close that was waiting on this save.
    if (saved->errors > 0) {
        TrataErro(saved->firstError);
        ChangeLogSave::tellNothingSaved();
        return false;
    }
    if (!PENDENTES)
        showAttention(QStringLiteral("Alteração Salva Com Sucesso [Bimestral - Exercicio Atual]"));
    return true;
}

// ---- sources ----

void TfrmRelacionaFONTESTN::PesquisaFonteSTN()
{
    TFrmFonteSTN search(window()); // owned by the main window, so the skin draws it
    setTag(search.gridpesquisa(), kSkipTag);
    if (search.exec() != QDialog::Accepted)
        return;
    ClientDataSet &records = m_dmRelatorio->cdsFichas;
    // The chosen code needs a current record to land on; with nothing listed, the choice is
    // dropped.
    if (!records.Active() || records.IsEmpty())
        return;
    const QString source = search.CDSFonteSTN.FieldByName(kSourceField).AsString();
    // An accepted search over an empty list gives no code, and then nothing is written.
    if (source.isEmpty())
        return;
    // Edit and Post put the change only into the dataset's change log; it reaches the database
    // through Salvar or the question asked on closing.
    records.Edit();
    records.FieldByName(kSourceField).setAsString(source);
    records.Post();
}

void TfrmRelacionaFONTESTN::LimparaCampo1Click()
{
    ClearFieldMenu::clearField(m_dmRelatorio->cdsFichas, kSourceField);
}

void TfrmRelacionaFONTESTN::LimparTodosSIOPE1Click()
{
    ClearFieldMenu::clearEveryRecord(m_dmRelatorio->cdsFichas, kSourceField);
}

void TfrmRelacionaFONTESTN::DBGrid1TitleClick(const QString &fieldName)
{
    ClientDataSet &records = m_dmRelatorio->cdsFichas;
    // After reordering by the clicked field, the cursor returns to the first row instead of
    // keeping a position from the old order.
    records.setIndexFieldNames(fieldName);
    if (records.Active())
        records.First();
}
