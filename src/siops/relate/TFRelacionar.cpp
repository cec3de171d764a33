/*
 * Lets the user give SIOPS codes to revenue, expense and deduction rows, one page at a time, each
 * page with a current-year tab and a next-year tab. The constructor builds six RelatingTab
 * objects, one per page and year, before the widgets, because every grid is created by its tab and
 * painted by CodeColouring from m_cdsXML. openPage must run before the first show, since FormShow
 * reads the active page once to load its current-year tab and its code list. Picking, clearing and
 * the automatic relating only edit the visible tab's dataset. save writes those edits through
 * ChangeLogSave; changing tabs and closing go through it after asking, and a refused save keeps
 * the user where they are.
 */
#include "siops/relate/TFRelacionar.h"

#include <exception>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "data/BaseDados.h"
#include "data/DataSetPipeline.h"
#include "data/GeneralRoutines.h"
#include "data/Tdm.h"
#include "platform/AppError.h"
#include "platform/ConversionError.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"
#include "report/gui/ImprimeRelatorio.h"
#include "siops/common/ClearFieldMenu.h"
#include "siops/common/KeyAction.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/SiopsRowKind.h"
#include "siops/common/TitleBand.h"
#include "siops/common/WaitWindow.h"
#include "siops/relate/AutomaticRelating.h"
#include "siops/relate/ChangeLogSave.h"
#include "siops/relate/CodeColouring.h"
#include "siops/relate/ColouredPageControl.h"
#include "siops/relate/RelationFile.h"
#include "siops/relate/RelationFileDialog.h"
#include "siops/relate/RelationImport.h"
#include "siops/relate/RelationReport.h"
#include "siops/relate/RevenueCorrelation.h"
#include "siops/relate/SubAccountPropagation.h"
#include "siops/relate/TFLista.h"

namespace {

const QString kAttention = QStringLiteral("Atenção");

// The platform's plain box, captioned with the application's title.
void showPlain(const QString &text)
{
    showMessage(QCoreApplication::applicationName(), text, MessageIcon::None);
}

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Enter belongs to the grids; no button is pressed by it.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// Page-major position of a tab in m_tabs and in the two name tables below, two years per page:
// page 1, year 1 gives 1 * 2 + 1 = 3, the fourth entry of each table.
int index(RelatingPage page, RelatingYear year)
{
    return static_cast<int>(page) * 2 + static_cast<int>(year);
}

const char *const kGridNames[] = {"DBGridR_BIM", "DBGrid1",     "DBGridD_BIM",
                                  "DBGridD_ANU", "DBGridDEDUZ", "DBGridDEDUZ_ANU"};
const char *const kDataSetNames[] = {"cdsRECEITA",   "cdsRECEITA_S", "cdsDESPESA",
                                     "cdsDESPESA_S", "cdsDEDUZ",     "cdsDEDUZ_S"};

}

// m_cdsXML gets its field definitions and the tabs are made before any widget, because createPage
// asks each tab for its grid and styles that grid from m_cdsXML.
TFRelacionar::TFRelacionar(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FRelacionar"));
    setWindowTitle(QStringLiteral("(MERU - SIOPS)"));
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    resize(831, 643);

    m_cdsXML.setName(QStringLiteral("cdsXML"));
    m_cdsXML.FieldDefs() = SiopsCodeList::fields(SiopsListLayout::Layout2018);
    m_cdsXML.setPersistentFields(true);
    m_cdsDADOS.setName(QStringLiteral("cdsDADOS"));
    for (RelatingPage page : {RelatingPage::Revenue, RelatingPage::Expense, RelatingPage::Deduction}) {
        for (RelatingYear year : {RelatingYear::Current, RelatingYear::Next}) {
            const int i = index(page, year);
            // The current-year tab uses dm->Conexao and the next-year tab uses dm->ConexaoSeg; the
            // dataset name comes from the same index as the grid name.
            m_tabs[i] =
                std::make_unique<RelatingTab>(page, year, year == RelatingYear::Current ? dm->Conexao : dm->ConexaoSeg,
                                              QLatin1String(kDataSetNames[i]));
        }
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTitle());
    layout->addWidget(createPages(), 1);
    layout->addWidget(createButtonBand());
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    statusPanel = new QLabel(StatusBar1);
    statusPanel->setMinimumWidth(50);
    StatusBar1->addWidget(statusPanel, 1);
    layout->addWidget(StatusBar1);
    createPopup();

    // Centres the dialog on the primary screen's free area; with no primary screen it stays where
    // Qt put it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Runs last, after every widget and tab exists.
    FormCreate();
}

TFRelacionar::~TFRelacionar() = default;

// ---- building ----

QWidget *TFRelacionar::createTitle()
{
    // lblTitulo is this band's caption, so openPage can retitle the band.
    PnTitulo = new TitleBand(QString(), 19, this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setFixedHeight(45);
    PnTitulo->setCaptionColor(Appearance::relatingCaption);
    lblTitulo = PnTitulo->caption();
    BitRelacionar = button(QStringLiteral("Executar o Relacionamento Automático"), PnTitulo);
    PnTitulo->addWidget(BitRelacionar);
    connectGuarded(BitRelacionar, &QPushButton::clicked, this, &TFRelacionar::BitRelacionarClick);
    return PnTitulo;
}

QWidget *TFRelacionar::createPages()
{
    RzPageControlTipo = new QStackedWidget(this);
    TabSheetReceita = createPage(RelatingPage::Revenue, RzPageControlR);
    TabSheetDespesa = createPage(RelatingPage::Expense, RzPageControlD);
    TabSheetDeduz = createPage(RelatingPage::Deduction, RzPageControlA);
    return RzPageControlTipo;
}

// control is taken by reference so the caller's member (RzPageControlR, D or A) is set here; the
// sheets are added current year first, and visibleTab relies on that order when it casts the
// active index to a year.
QWidget *TFRelacionar::createPage(RelatingPage page, ColouredPageControl *&control)
{
    auto *sheet = new QWidget(RzPageControlTipo);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    control = new ColouredPageControl(sheet);
    layout->addWidget(control);
    for (RelatingYear year : {RelatingYear::Current, RelatingYear::Next}) {
        RelatingTab &t = tab(page, year);
        QWidget *tabSheet =
            control->addSheet(QString(), year == RelatingYear::Current ? Appearance::relatingCurrentYearTab
                                                                       : Appearance::relatingNextYearTab);
        DataSetGrid *g = t.createGrid(tabSheet, QLatin1String(kGridNames[index(page, year)]));
        tabSheet->layout()->addWidget(g);
        tabSheet->setFocusProxy(g); // entering the tab puts F2 within reach
        // The deduction page has no list of its own in cdsXML: its codes are painted by the empty-code rule alone.
        const bool ownList = page != RelatingPage::Deduction;
        // The lambda is evaluated at paint time, so a later loadList changes the colouring without
        // restyling the grids.
        g->setCellStyler(CodeColouring(t.codeField(), m_cdsXML, [this, ownList] { return ownList && m_listAtHand; }));
        // t is a reference into m_tabs, which owns the tab for as long as the dialog lives.
        KeyAction::install(g, Qt::Key_F2, [this, &t] { pick(t); });
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in viewport coordinates and is mapped to the screen; the menu's
        // actions then work on visibleTab, which is this grid's tab while the grid is on screen.
        connectGuarded(g, &QWidget::customContextMenuRequested, this,
                       [this, g](const QPoint &at) { PopLimpar->popup(g->viewport()->mapToGlobal(at)); });
    }
    // The callback's result decides whether the sheet changes: false keeps the current sheet, true
    // lets it change after the entering tab has been loaded.
    control->setChanging([this, page](int entering) { return tabChanging(page, entering); });
    RzPageControlTipo->addWidget(sheet);
    return sheet;
}

QWidget *TFRelacionar::createButtonBand()
{
    auto *band = new QWidget(this);
    band->setFixedHeight(38);
    BntExportar = button(QStringLiteral("Exportar\nRelacionamento"), band);
    BntImportar = button(QStringLiteral("Importar\nRelacionamento"), band);
    BntImprimir = button(QStringLiteral("Imprimir\nRelacionamento"), band);
    auto *hint = new QLabel(QStringLiteral("F2 - Localizar a Conta do SIOPS"), band);
    hint->setFont(PixelFont(QStringLiteral("Arial"), 11, true));
    btnOK = button(QStringLiteral("&Salvar"), band);
    btncancelar = button(QStringLiteral("&Fechar"), band);

    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(4, 2, 4, 2);
    for (QPushButton *b : {BntExportar, BntImportar, BntImprimir})
        row->addWidget(b);
    row->addSpacing(8);
    row->addWidget(hint);
    row->addStretch();
    row->addWidget(btnOK);
    row->addWidget(btncancelar);

    connectGuarded(BntExportar, &QPushButton::clicked, this, &TFRelacionar::BntExportarClick);
    connectGuarded(BntImportar, &QPushButton::clicked, this, &TFRelacionar::BntImportarClick);
    connectGuarded(BntImprimir, &QPushButton::clicked, this, &TFRelacionar::BntImprimirClick);
    connectGuarded(btnOK, &QPushButton::clicked, this, &TFRelacionar::btnOKClick);
    connectGuarded(btncancelar, &QPushButton::clicked, this, &TFRelacionar::btncancelarClick);
    return band;
}

void TFRelacionar::createPopup()
{
    PopLimpar = new QMenu(this);
    LimparaCampo1 = PopLimpar->addAction(QStringLiteral("Limpar Campo [SIOPS]"));
    connectGuarded(LimparaCampo1, &QAction::triggered, this, &TFRelacionar::LimparaCampo1Click);
    PopLimpar->addSeparator();
    LimparTodosSIOPS1 = PopLimpar->addAction(QStringLiteral("Limpar Todos [SIOPS]"));
    connectGuarded(LimparTodosSIOPS1, &QAction::triggered, this, &TFRelacionar::LimparTodosSIOPS1Click);
}

// ---- tabs ----

RelatingTab &TFRelacionar::tab(RelatingPage page, RelatingYear year) const
{
    // Every entry was filled in the constructor, so the dereference always finds a tab.
    return *m_tabs[index(page, year)];
}

RelatingPage TFRelacionar::activePage() const
{
    // The stacked pages were added Revenue, Expense, Deduction, so the widget index is cast back
    // to the page.
    return static_cast<RelatingPage>(RzPageControlTipo->currentIndex());
}

ColouredPageControl *TFRelacionar::pageControl(RelatingPage page) const
{
    switch (page) {
    case RelatingPage::Revenue:
        return RzPageControlR;
    case RelatingPage::Expense:
        return RzPageControlD;
    case RelatingPage::Deduction:
        break;
    }
    // Deduction, and any value outside the three cases, gives the deduction control.
    return RzPageControlA;
}

RelatingTab &TFRelacionar::visibleTab() const
{
    const RelatingPage page = activePage();
    // Sheet 0 is the current year and sheet 1 the next, matching the order createPage added them.
    return tab(page, static_cast<RelatingYear>(pageControl(page)->activeIndex()));
}

DataSetGrid *TFRelacionar::grid(RelatingPage page, RelatingYear year) const
{
    return tab(page, year).grid();
}

// Nothing is loaded here; FormShow does the loading on the first show, for whatever page this left
// active.
void TFRelacionar::openPage(RelatingPage page)
{
    static const QString titles[] = {QStringLiteral("Relacionamento dos Códigos SIOPS [RECEITA]"),
                                     QStringLiteral("Relacionamento dos Códigos SIOPS [DESPESA]"),
                                     QStringLiteral("Relacionamento dos Códigos SIOPS [RECEITA DEDUÇÃO]")};
    lblTitulo->setText(titles[static_cast<int>(page)]);
    RzPageControlTipo->setCurrentIndex(static_cast<int>(page));
    // The deduction page keeps only printing, saving and closing; FormShow also hides
    // BitRelacionar on the revenue page.
    const bool operations = page != RelatingPage::Deduction;
    BitRelacionar->setVisible(operations);
    BntExportar->setVisible(operations);
    BntImportar->setVisible(operations);
}

void TFRelacionar::loadTab(RelatingTab &t)
{
    t.load();
    // Counts the records after the load, for example 120 records give "120 Registro
    // Encontrados...".
    statusPanel->setText(QString::number(t.dataSet().RecordCount()) + QStringLiteral(" Registro Encontrados..."));
}

// Loads the page's list into cdsXML, indexed by CODIGO, when its file is
// there; false when it is missing, and cdsXML then keeps what it held.
bool TFRelacionar::loadList(const QString &fileName)
{
    // With no file the grids stop colouring from the list, even though cdsXML still holds the
    // previous rows.
    if (!SiopsCodeList::existsInQuadrel(fileName)) {
        m_listAtHand = false;
        return false;
    }
    // A file that cannot be read leaves cdsXML, and with it the colouring, as they were.
    SiopsCodeList::loadFromQuadrel(m_cdsXML, fileName);
    // This is reached only when the load did not throw; after a throw the flag keeps its earlier
    // value.
    m_listAtHand = true;
    return true;
}

// ---- showing and closing ----

void TFRelacionar::FormCreate()
{
    // It connects again when a dataset next needs it.
    dm->Conexao.close();
}

// The base class runs first; m_shown makes FormShow run on the first show only, not when the
// dialog is hidden and shown again.
void TFRelacionar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFRelacionar::FormShow()
{
    const RelatingPage page = activePage();
    // What the page offers does not depend on its data: it is set first, whatever the loading does.
    if (page == RelatingPage::Revenue)
        BitRelacionar->hide(); // the automatic relating is offered for expense only
    // Hides the deduction page's current-year sheet, so that page can show only its next-year
    // sheet, which setUpExerciseTabs hides in turn when there is no next-year database.
    RzPageControlA->setTabVisible(0, false);

    bool listMissing = false;
    std::exception_ptr listFailure;
    {
        // The wait window lives only inside this block, so it is gone before either message below
        // appears.
        WaitWindow wait;
        setUpExerciseTabs();
        // The deduction page loads no tab and no list here.
        if (page != RelatingPage::Deduction) {
            pageControl(page)->setActiveIndex(0);
            RelatingTab &current = tab(page, RelatingYear::Current);
            loadTab(current);
            // A list that failed to load must not stop the dialog from opening, so the exception
            // is kept and raised only after the block ends.
            try {
                listMissing = !loadList(current.listFile());
            } catch (...) {
                // A damaged list: told once the dialog is set up, which then works on as without the list.
                listFailure = std::current_exception();
            }
        }
        // F2 acts at once, in the grid of the tab shown.
        visibleTab().grid()->setFocus();
    }
    if (listMissing)
        SiopsCodeList::showMissingList();
    if (listFailure)
        runGuarded([&listFailure] { std::rethrow_exception(listFailure); });
}

// The tabs' captions from the exercise year; the next exercise's tabs only with its database.
void TFRelacionar::setUpExerciseTabs()
{
    // Reopens cdsCliente so MEXER is read fresh: "2023" gives next = 2024, and the captions end in
    // " - 2023" and " - 2024".
    dm->cdsCliente.Close();
    dm->cdsCliente.Open();
    const QString year = dm->cdsCliente.FieldByName(QStringLiteral("MEXER")).AsString();
    const int next = StrToInt(year) + 1;
    // The next-year sheets of all three pages show only when this test of that year's database
    // passes.
    const bool nextYear = TestaConexao(YearDatabaseName(next), QStringLiteral("DS"));
    for (ColouredPageControl *control : {RzPageControlR, RzPageControlD, RzPageControlA}) {
        control->setTabCaption(0, QStringLiteral("Bimestral - Exercicio Atual - ") + year);
        control->setTabCaption(1, QStringLiteral("Bimestral - Exercicio Seguinte (Valores Orçados) - ")
                                      + QString::number(next));
        control->setTabVisible(1, nextYear);
    }
}

bool TFRelacionar::askToSave() const
{
    // True only for Yes; No, or closing the box, gives false.
    return showMessage(kAttention, QStringLiteral("Existem Dados Sem Gravar, Deseja Gravar Antes de Fechar?"),
                       MessageIcon::Question, ButtonYes | ButtonNo)
           == ButtonYes;
}

// entering is the index of the sheet being entered, cast to a year like visibleTab does.
bool TFRelacionar::tabChanging(RelatingPage page, int entering)
{
    RelatingTab &leaving = visibleTab();
    // save clears m_pending when it ends, but while m_pending is true save skips its success
    // message, so a save started from this question shows only errors.
    m_pending = leaving.dataSet().ChangeCount() > 0;
    // A save the database refused keeps the user on the tab, its codes still pending.
    if (m_pending && askToSave() && !save(leaving))
        return false;
    WaitWindow wait;
    // The entering tab is reloaded from its database each time it is entered.
    loadTab(tab(page, static_cast<RelatingYear>(entering)));
    return true;
}

// If the user answers No, the dialog closes and the unsaved codes stay unwritten.
void TFRelacionar::btncancelarClick()
{
    RelatingTab &t = visibleTab();
    m_pending = t.dataSet().ChangeCount() > 0;
    // A save the database refused keeps the dialog open, its codes still pending.
    if (m_pending && askToSave() && !save(t))
        return;
    // Calls QDialog::done directly, because reject and closeEvent both lead back here.
    QDialog::done(QDialog::Rejected);
}

// Esc presses "&Fechar".
void TFRelacionar::reject()
{
    runGuarded([this] { btncancelarClick(); });
}

// The close box takes the "&Fechar" path, question included.
void TFRelacionar::closeEvent(QCloseEvent *event)
{
    // The event is always ignored; the dialog is hidden only by done in btncancelarClick.
    event->ignore();
    runGuarded([this] { btncancelarClick(); });
}

// ---- keys ----

void TFRelacionar::pick(RelatingTab &t)
{
    // Nothing happens when the tab's list file does not pass this check.
    if (!SiopsCodeList::checkInQuadrel(t.listFile()))
        return;
    ClientDataSet &ds = t.dataSet();
    // With the dataset closed, the account and name are empty and the picker only shows " - ".
    const QString account = ds.Active() ? ds.FieldByName(t.accountField()).AsString() : QString();
    const QString name = ds.Active() ? ds.FieldByName(t.nameField()).AsString() : QString();

    TFLista picker;
    picker.Arquivo = SiopsCodeList::pathInQuadrel(t.listFile());
    picker.pNomeCaption()->setText(t.pickerTitle());
    if (t.page() == RelatingPage::Expense && t.year() == RelatingYear::Next)
        picker.edCodigo()->setText(RetiraPontos(account).left(6));
    else if (t.page() == RelatingPage::Deduction)
        picker.edCodigo()->setText(QStringLiteral("49"));
    picker.lblStatus()->setText(account + QStringLiteral(" - ") + name);
    // A cancelled picker, or a tab with no record to write to, changes nothing.
    if (picker.exec() != QDialog::Accepted || !ds.Active() || ds.IsEmpty())
        return;

    ClientDataSet &chosen = picker.cdsDados();
    const QString code = chosen.Active() ? chosen.FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
    const QString tag = chosen.Active() ? chosen.FieldByName(QStringLiteral("TAG")).AsString() : QString();
    if (SiopsRowKind::refusedAsTitle(tag)) {
        showAttention(QStringLiteral("A Conta Relacionada Não Pode Ser Título!"));
        return;
    }
    if (t.page() == RelatingPage::Deduction && !code.startsWith(QLatin1String("49"))) {
        showAttention(QStringLiteral("A Conta Relacionada Não é um Conta de Dedução!"));
        return;
    }
    // The code goes only into the dataset's change log; the database is written when save runs.
    ds.Edit();
    ds.FieldByName(t.codeField()).setAsString(code);
    ds.Post();
    // Only tabs that propagate copy the code to the record's sub-accounts.
    if (t.propagates())
        SubAccountPropagation::apply(ds, t.codeField(), t.accountField(), t.returnFields());
}

// ---- clearing ----

void TFRelacionar::LimparaCampo1Click()
{
    RelatingTab &t = visibleTab();
    // Both actions work on the visible tab's code field and leave the database untouched until a
    // save.
    ClearFieldMenu::clearField(t.dataSet(), t.codeField());
}

void TFRelacionar::LimparTodosSIOPS1Click()
{
    RelatingTab &t = visibleTab();
    ClearFieldMenu::clearEveryRecord(t.dataSet(), t.codeField());
}

// ---- saving ----

void TFRelacionar::btnOKClick()
{
    // Called here with m_pending usually false, so a successful save reports itself.
    save(visibleTab());
}

// Writes the tab's pending codes, all or none; true when they were all saved.
bool TFRelacionar::save(RelatingTab &t)
{
    // The guard clears m_pending on every way out, including failed saves and exceptions.
    const auto clearPending = qScopeGuard([this] { m_pending = false; });
    ClientDataSet &ds = t.dataSet();
    const std::optional<ChangeLogSave::Result> saved = ChangeLogSave::applyFromScreen(ds, t.connection());
    // An empty result returns false without a message from this method.
    if (!saved)
        return false;
    // Goes back to the first record whether the save succeeded or not.
    if (ds.Active())
        ds.First();
    // Nothing was written: two refused records give "recusou 2 registro(s)" followed by the first
    // error's text, and false keeps the caller's tab or dialog in place.
    if (saved->errors > 0) {
        showMessage(QStringLiteral("Erro"),
                    QStringLiteral("Nenhuma alteração foi gravada: a base de dados recusou %1 registro(s), que "
                                   "continuam pendentes.\r%2")
                        .arg(saved->errors)
                        .arg(saved->firstError),
                    MessageIcon::Error);
        return false;
    }
    if (!m_pending)
        showAttention(t.year() == RelatingYear::Current
                          ? QStringLiteral("Alteração Salva Com Sucesso [Bimestral/Anual - Exercicio Atual]")
                          : QStringLiteral("Alteração Salva Com Sucesso [Anual - Exercicio Seguinte]"));
    return true;
}

// ---- printing ----

void TFRelacionar::BntImprimirClick()
{
    // The deduction page has no report.
    const RelatingPage page = activePage();
    if (page == RelatingPage::Deduction)
        return;
    ClientDataSet &ds = visibleTab().dataSet();
    // Reading the rows for the report moves the cursor, so the current record is noted here and
    // restored below if the dataset is still open.
    const int recNo = ds.RecNo();
    // The print reads the tab's rows and leaves the dataset open, its pending codes with it.
    DataSetPipeline rows(ds, false);
    Report relatorio = RelationReport::build(page == RelatingPage::Revenue ? RelationReport::Page::Revenue
                                                                           : RelationReport::Page::Expense,
                                             rows, dm->ppCliente, dm->ppLogo);
    ImprimeRelatorio(relatorio);
    if (ds.Active())
        ds.setRecNo(recNo);
}

// ---- automatic relating, export and import ----

void TFRelacionar::BitRelacionarClick()
{
    switch (activePage()) {
    case RelatingPage::Revenue:
        relateRevenue(visibleTab());
        break;
    case RelatingPage::Expense:
        relateExpense(visibleTab());
        break;
    case RelatingPage::Deduction:
        break;
    }
}

void TFRelacionar::relateExpense(RelatingTab &t)
{
    // A missing list is reported, but the relating still runs against whatever cdsXML held, and
    // the grids stop colouring from the list.
    if (!loadList(SiopsCodeList::Expense2018))
        SiopsCodeList::showMissingList();
    WaitWindow wait;
    AutomaticRelating::expense(t.dataSet(), m_cdsXML);
    // Releases the wait window before the message so it does not cover the box.
    wait.release();
    showPlain(QStringLiteral("Relacionamento Automático Executado com Sucesso!"));
}

void TFRelacionar::relateRevenue(RelatingTab &t)
{
    if (!loadList(SiopsCodeList::Revenue2018))
        SiopsCodeList::showMissingList();
    // The warning comes before the wait window and before the relating begins.
    showPlain(QStringLiteral("Após o Relacionamento Automático ser feito,\rfavor verificar se o mesmo foi feito "
                             "corretamente !\rUtilize a impressão do Relacionamento para uma melhor visualização"));
    WaitWindow wait;
    RevenueCorrelation correlation(dm->ConexaoPCASP, dm->ESTADO);
    // Each prefix the revenue relating asks about is answered by the RevenueCorrelation built on
    // dm->ConexaoPCASP and dm->ESTADO.
    AutomaticRelating::revenue(t.dataSet(), m_cdsXML,
                               [&correlation](const QString &prefix) { return correlation(prefix); });
    wait.release();
    showPlain(QStringLiteral("Relacionamento Automático Executado com Sucesso!"));
}

void TFRelacionar::BntExportarClick()
{
    if (activePage() == RelatingPage::Deduction)
        return;
    RelatingTab &t = visibleTab();
    const QString file = RelationFileDialog::exportFile(this);
    // An empty name means the user cancelled the file dialog.
    if (file.isEmpty())
        return;
    try {
        RelationFile::write(t.dataSet(), t.accountField(), m_cdsDADOS, file);
    } catch (const AppError &error) {
        showAttention(error.message());
        return;
    }
    showPlain(QStringLiteral("Exportado Com Sucesso!"));
}

void TFRelacionar::BntImportarClick()
{
    const RelatingPage page = activePage();
    if (page == RelatingPage::Deduction)
        return;
    RelatingTab &t = visibleTab();
    const QString file = RelationFileDialog::importFile(this);
    if (file.isEmpty())
        return;
    const QString nothingFound = QStringLiteral("Nenhuma Conta Encontrada para Relacionamento no Arquivo!");
    RelationImport::Outcome imported;
    try {
        // The file's rows go into m_cdsDADOS, which the export above also uses as its working
        // dataset.
        RelationFile::load(m_cdsDADOS, file);
        if (m_cdsDADOS.IsEmpty()) {
            showPlain(nothingFound);
            return;
        }
        // The wait window ends with the try block, so it is gone before either message below, and
        // it is also destroyed when an error unwinds.
        WaitWindow wait;
        imported = page == RelatingPage::Revenue ? RelationImport::revenue(m_cdsDADOS, t.dataSet())
                                                 : RelationImport::expense(m_cdsDADOS, t.dataSet());
    } catch (const AppError &error) {
        showAttention(error.message());
        return;
    }
    // Accounts that had the file's codes already were found all the same.
    showPlain(imported.matched > 0 ? QStringLiteral("Arquivo Importado Com Sucesso!") : nothingFound);
}
