/*
 * These tests drive the TFRelacionar dialog through its widgets, actions and data sets, against
 * the databases and code lists of a RelatingFixture. They check what the dialog shows, which edits
 * it holds as pending, what its messages say and what reaches each year's database. The fixture
 * class builds the RelatingFixture on first use and opens the module before building the dialog on
 * a page. Its helpers edit the visible tab's data set, press F2 with a scripted answer for the
 * picker, name a relation file for import, queue answers to questions and read the recorded
 * messages. Two parameterised suites rerun the import-message cases and the
 * refused-save-on-tab-change case for each page.
 */
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "components/SkinExemption.h"
#include "components/Appearance.h"
#include "components/WidgetTag.h"
#include "data/Tdm.h"
#include "dataset/DataSetFixtures.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/relate/ColouredPageControl.h"
#include "siops/relate/CommitTraps.h"
#include "siops/relate/ColouredTabBar.h"
#include "siops/relate/RelatingFixture.h"
#include "siops/relate/RelationFile.h"
#include "siops/relate/RelationFileDialog.h"
#include "siops/relate/RelateTestSupport.h"
#include "siops/relate/TFLista.h"
#include "siops/relate/TFRelacionar.h"
#include "support/CaseName.h"
#include "support/ModalAnswer.h"
#include "support/NotAFile.h"
#include "support/QtPrint.h"
#include "support/RecordingMessageService.h"

namespace {

// Column of each tab's data set that holds the SIOPS code. codes() reads it, setCode() writes it,
// and the import requires a file to have it.
const QString kCode = QStringLiteral("CONTA_SIOPS_2016");
// Question raised when the user leaves a tab or closes with pending codes. Tests queue the answer
// with answer() before the action that asks.
const QString kQuestion = QStringLiteral("Existem Dados Sem Gravar, Deseja Gravar Antes de Fechar?");
const QString kSavedCurrent = QStringLiteral("Alteração Salva Com Sucesso [Bimestral/Anual - Exercicio Atual]");
const QString kSavedNext = QStringLiteral("Alteração Salva Com Sucesso [Anual - Exercicio Seguinte]");
// Reported when a commit fails. An error box may come before it, so tests look for it as the last
// message.
const QString kNothingSaved =
    QStringLiteral("Nenhuma alteração foi gravada: as alterações continuam pendentes e podem ser salvas de novo.");
// kImported and kNothingFound are the two outcomes that the parameterised import cases tell apart.
const QString kImported = QStringLiteral("Arquivo Importado Com Sucesso!");
const QString kNothingFound = QStringLiteral("Nenhuma Conta Encontrada para Relacionamento no Arquivo!");

// Each test gets a fresh instance. The RelatingFixture and the dialog live only as long as the
// test.
class TFRelacionarTest : public ::testing::Test
{
protected:
    // Messages left over from an earlier test would otherwise count in this test's messages().
    void SetUp() override { RecordingMessageService::current().clear(); }
    // The dialog is destroyed first, while its module and databases still exist. The scripted file
    // chooser is then uninstalled, because several tests install lambdas that capture their locals
    // by reference.
    void TearDown() override
    {
        dialog.reset();
        RelationFileDialog::install({});
        RecordingMessageService::current().clear();
    }

    // Built only on the first call, so withNextYear counts only then. A test that wants no
    // next-year database must call fixture(false) before open(), which calls fixture() with the
    // default.
    RelatingFixture &fixture(bool withNextYear = true)
    {
        if (!m_fixture)
            m_fixture.emplace(withNextYear);
        return *m_fixture;
    }

    // The module is opened before the dialog is constructed, and the page is chosen before show(),
    // so the dialog appears already on that page.
    TFRelacionar &open(RelatingPage page)
    {
        fixture().openModule();
        dialog = std::make_unique<TFRelacionar>();
        dialog->openPage(page);
        dialog->show();
        return *dialog;
    }

    // The page's tab of a year, entered as the user would (the tab bar).
    void enter(RelatingYear year)
    {
        // Setting the tab bar's index, rather than the page control's, follows the user's path.
        // The leave-tab question, any save and the reload then run as on a click. Current is index
        // 0 and Next is index 1.
        dialog->pageControl(dialog->activePage())->tabBar()->setCurrentIndex(static_cast<int>(year));
    }

    // Follows the tab shown, so after enter() it is the other year's data set.
    ClientDataSet &visible() { return dialog->visibleTab().dataSet(); }
    QStringList codes() { return DataSetFixtures::column(visible(), kCode); }
    // Locate, Edit, Post leaves the change pending in the data set's change log; nothing reaches
    // the database. Passing an empty QVariant nulls the code. A failed Locate returns only from
    // this helper, so the calling test goes on.
    void setCode(const QString &accountField, const QString &account, const QVariant &code)
    {
        ClientDataSet &ds = visible();
        ASSERT_TRUE(ds.Locate(accountField, account)) << account.toStdString();
        ds.Edit();
        ds.FieldByName(kCode).setValue(code);
        ds.Post();
    }

    // F2 on the visible grid's current record; the picker answers with the row of code (OK), or cancels.
    void pickWithF2(const QString &code, const std::function<void(TFLista &)> &look = {})
    {
        // The picker is modal, so its answer is registered before the key press that opens it. The
        // look callback runs first and sees the picker as it opened. An empty code means Cancel.
        answerModal<TFLista>([code, look](TFLista &picker) {
            if (look)
                look(picker);
            if (code.isEmpty()) {
                picker.btncancelar()->click();
                return;
            }
            // A failed Locate is only recorded, and OK is still clicked so the modal loop ends.
            EXPECT_TRUE(picker.cdsDados().Locate(QStringLiteral("CODIGO"), code)) << code.toStdString();
            picker.btnOK()->click();
        });
        // F2 is sent to the visible grid, the widget the dialog's shortcut is tested on.
        QTest::keyClick(dialog->visibleTab().grid(), Qt::Key_F2);
    }

    QStringList messages() const { return RecordingMessageService::current().texts(); }
    void answer(MessageButton button) { RecordingMessageService::current().answer(button); }

    // A relation file of these rows (CONTA_SIOPS_2016, CODIGO), which the import dialog then names.
    void chooseRelationFile(const std::vector<QVariantList> &rows)
    {
        // The rows are laid out in RelationFile::fields() order and saved as a data packet in the
        // fixture's temporary folder. The installed chooser returns that path whatever mode or
        // caption the dialog asks with.
        ClientDataSet packet;
        DataSetFixtures::fill(packet, RelationFile::fields(), rows);
        const QString path = m_files.path() + QStringLiteral("/relacao.xml");
        packet.SaveToFile(path);
        RelationFileDialog::install([path](QWidget *, RelationFileDialog::Mode, const QString &) { return path; });
    }

    // Holds the files written by chooseRelationFile; removed with the test object.
    QTemporaryDir m_files;
    // Optional so the fixture can be built on demand with the argument the test chose.
    std::optional<RelatingFixture> m_fixture;
    // After the fixture: the dialog goes before the data module and the databases.
    std::unique_ptr<TFRelacionar> dialog;
};

TEST_F(TFRelacionarTest, ExpensePageShowsBothExercisesWithTheirRowsAndTheList)
{
    TFRelacionar &d = open(RelatingPage::Expense);
    // The dialog's fixed caption, then the page shown: title, tab sheet and the three action
    // buttons of the expense page.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("(MERU - SIOPS)"));
    EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Relacionamento dos Códigos SIOPS [DESPESA]"));
    EXPECT_EQ(d.RzPageControlTipo->currentWidget(), d.TabSheetDespesa);
    EXPECT_TRUE(d.BitRelacionar->isVisible());
    EXPECT_TRUE(d.BntExportar->isVisible());
    EXPECT_TRUE(d.BntImportar->isVisible());
    ColouredPageControl *tabs = d.RzPageControlD;
    EXPECT_EQ(tabs->tabCaption(0), QStringLiteral("Bimestral - Exercicio Atual - 2019"));
    EXPECT_EQ(tabs->tabCaption(1), QStringLiteral("Bimestral - Exercicio Seguinte (Valores Orçados) - 2020"));
    EXPECT_TRUE(tabs->isTabVisible(0) && tabs->isTabVisible(1));
    EXPECT_EQ(tabs->activeIndex(), 0);
    // The tab bar keeps its own colours: one for the current year, one for the next.
    EXPECT_TRUE(isExemptFromSkin(tabs->tabBar()));
    EXPECT_EQ(tabs->tabBar()->tabColour(0), ColorFromBGR(Appearance::relatingCurrentYearTab));
    EXPECT_EQ(tabs->tabBar()->tabColour(1), ColorFromBGR(Appearance::relatingNextYearTab));
    EXPECT_FALSE(d.RzPageControlA->isTabVisible(0));
    // Every grid of every page and year carries the skip tag, including those of pages not shown.
    for (RelatingPage page : {RelatingPage::Revenue, RelatingPage::Expense, RelatingPage::Deduction})
        for (RelatingYear year : {RelatingYear::Current, RelatingYear::Next})
            EXPECT_EQ(tagOf(d.grid(page, year)), kSkipTag);

    // The expense data set lists only the fixture's health categories, sorted by CATEC.
    EXPECT_EQ(DataSetFixtures::column(d.cdsDESPESA(), QStringLiteral("CATEC")),
              (QStringList{"31901100", "31901101", "31901300", "33903000", "44905200"}))
        << "the health categories, in CATEC order";
    EXPECT_EQ(DataSetFixtures::column(d.cdsDESPESA(), QStringLiteral("NOME")).at(2),
              QStringLiteral("OBRIGAÇÕES PATRONAIS"));
    // Column 0 of row 2 is the code cell of the OBRIGAÇÕES PATRONAIS category, shown as stored,
    // without formatting.
    EXPECT_EQ(d.grid(RelatingPage::Expense, RelatingYear::Current)->model()->index(2, 0).data().toString(),
              QStringLiteral("3190130000"))
        << "the grid shows the code as stored";
    EXPECT_EQ(d.statusPanel->text(), QStringLiteral("5 Registro Encontrados..."));
    // The next exercise's data set stays closed until its tab is entered, as the later tab tests
    // rely on.
    EXPECT_FALSE(d.cdsDESPESA_S().Active()) << "the next exercise loads when its tab is entered";
    // The page's code list is loaded into cdsXML when the dialog opens, with the fixture's rows.
    EXPECT_EQ(d.cdsXML().RecordCount(), 6);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TFRelacionarTest, WithoutTheNextYearsDatabaseOnlyTheCurrentTabShowsAndRevenueHasNoAutomaticRelating)
{
    // Must come before open(), which would otherwise build the fixture with the next-year
    // database.
    fixture(false);
    TFRelacionar &d = open(RelatingPage::Revenue);
    EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Relacionamento dos Códigos SIOPS [RECEITA]"));
    EXPECT_TRUE(d.RzPageControlR->isTabVisible(0));
    EXPECT_FALSE(d.RzPageControlR->isTabVisible(1));
    // The automatic-relating button is hidden on the revenue page. The test further down reaches
    // that path by calling its slot directly.
    EXPECT_FALSE(d.BitRelacionar->isVisible());
    EXPECT_TRUE(d.BntExportar->isVisible());
    EXPECT_EQ(DataSetFixtures::column(d.cdsRECEITA(), QStringLiteral("CODRE")),
              (QStringList{"1718", "411", "4110", "4111", "4112", "4120", "4120"}))
        << "in CODRE order, the deduction code of Goiás left out";
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TFRelacionarTest, APickGoesToTheEmptySubAccountsAndReachesTheDatabaseOnlyWithSalvar)
{
    TFRelacionar &d = open(RelatingPage::Revenue);
    // Account 411 is row 1, the parent of the sub-accounts 4110, 4111 and 4112.
    ASSERT_TRUE(d.cdsRECEITA().Locate(QStringLiteral("CODRE"), QStringLiteral("411")));
    QString status;
    QString title;
    // The look callback records what the picker showed on opening: the account as status, the
    // revenue caption, and an empty filter.
    pickWithF2(QStringLiteral("1112500100"), [&](TFLista &picker) {
        status = picker.lblStatus()->text();
        title = picker.pNomeCaption()->text();
        EXPECT_TRUE(picker.edCodigo()->text().isEmpty());
    });
    EXPECT_EQ(status, QStringLiteral("411 - RECEITA TRIBUTÁRIA"));
    EXPECT_EQ(title, QStringLiteral("Lista de Códigos da Receita do SIOPS"));
    ClientDataSet &ds = d.cdsRECEITA();
    // After the pick spreads the code, the cursor returns to ficha 1, which the grid shows as row
    // 1.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("FICHA")).AsInteger(), 1) << "back on the account picked";
    EXPECT_EQ(d.grid(RelatingPage::Revenue, RelatingYear::Current)->currentRow(), 1);
    // Rows in CODRE order, as listed after the open: 1718, 411, 4110, 4111, 4112, 4120, 4120. Only
    // the three rows that were empty changed, hence ChangeCount 3.
    EXPECT_EQ(codes(),
              (QStringList{"1718010100", "1112500100", "1112500100", "1112500100", "9999999999", "1000000000", ""}))
        << "411, 4110 and 4111 take the code; 4112 keeps its own; 4120 is no sub-account";
    EXPECT_FALSE(ds.Filtered());
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_TRUE(fixture().revenueCode(2019, 1).isNull()) << "nothing is written before Salvar";
    EXPECT_EQ(ds.ChangeCount(), 3);
    // Ficha 8 is another account; cancelling its pick must leave the change log as it was.
    ASSERT_TRUE(ds.Locate(QStringLiteral("FICHA"), 8));
    pickWithF2(QString());
    EXPECT_EQ(ds.ChangeCount(), 3) << "a cancelled pick changes nothing";

    d.btnOK->click();
    EXPECT_EQ(messages(), QStringList{kSavedCurrent});
    // In the database, fichas 1, 2 and 4 are the three rows that took the code. Ficha 3 keeps its
    // stored 9999999999, which the pick left alone.
    for (int ficha : {1, 2, 4})
        EXPECT_EQ(fixture().revenueCode(2019, ficha).toString(), QStringLiteral("1112500100")) << ficha;
    EXPECT_EQ(fixture().revenueCode(2019, 3).toString(), QStringLiteral("9999999999"));
    EXPECT_EQ(ds.ChangeCount(), 0);
    // A successful Salvar empties the change log and moves the cursor to the first record.
    EXPECT_EQ(ds.RecNo(), 1) << "Salvar ends on the first record";
}

TEST_F(TFRelacionarTest, AnExpensePickGoesToTheCategoriesThatBeginWithItsCode)
{
    TFRelacionar &d = open(RelatingPage::Expense);
    ClientDataSet &ds = d.cdsDESPESA();
    // The pick spreads to every category whose CATEC begins with the picked category's CATEC. Here
    // that is only 31901101 itself.
    ASSERT_TRUE(ds.Locate(QStringLiteral("CATEC"), QStringLiteral("31901101")));
    pickWithF2(QStringLiteral("3190110000"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CATEC")).AsString(), QStringLiteral("31901101"))
        << "back on the category picked";
    EXPECT_EQ(d.grid(RelatingPage::Expense, RelatingYear::Current)->currentRow(), 1);
    // 31901300 keeps the code it already held from the fixture.
    EXPECT_EQ(codes(), (QStringList{"", "3190110000", "3190130000", "", ""}))
        << "31901100 does not begin with 31901101";
}

TEST_F(TFRelacionarTest, ATitleRowIsRefusedAndTheNextYearsPickerOpensNarrowed)
{
    TFRelacionar &d = open(RelatingPage::Expense);
    // No account was located, so the pick goes to the first category. 3000000000 is a title row of
    // the list, so the pick is refused with a message and nothing enters the change log.
    pickWithF2(QStringLiteral("3000000000"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("A Conta Relacionada Não Pode Ser Título!")});
    EXPECT_EQ(d.cdsDESPESA().ChangeCount(), 0);

    // Entering the next year opens its data set, which was closed until now, and the status panel
    // counts its rows.
    enter(RelatingYear::Next);
    ASSERT_TRUE(d.cdsDESPESA_S().Active());
    EXPECT_EQ(d.statusPanel->text(), QStringLiteral("5 Registro Encontrados..."));
    ASSERT_TRUE(d.cdsDESPESA_S().Locate(QStringLiteral("CATEC"), QStringLiteral("33903000")));
    QString narrowed;
    int shown = 0;
    // On the next year's tab the picker opens with its filter already filled in and only the
    // matching rows shown.
    pickWithF2(QStringLiteral("3390300000"), [&](TFLista &picker) {
        narrowed = picker.edCodigo()->text();
        shown = picker.cdsDados().RecordCount();
    });
    EXPECT_EQ(narrowed, QStringLiteral("339030"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.cdsDESPESA_S().FieldByName(kCode).AsString(), QStringLiteral("3390300000"));
}

TEST_F(TFRelacionarTest, CodeCellsAreColouredByWhetherTheListHoldsACodableRowOfTheirCode)
{
    TFRelacionar &d = open(RelatingPage::Revenue);
    // The grid model answers BackgroundRole and FontRole per cell. Column 0 is the code, column 1
    // another column of the same row.
    QAbstractItemModel *model = d.grid(RelatingPage::Revenue, RelatingYear::Current)->model();
    const QColor missing = ColorFromBGR(Appearance::relatingMissingCode);
    const QColor odd = ColorFromBGR(Appearance::relatingOddRow);
    const QColor even = ColorFromBGR(Appearance::relatingEvenRow);
    auto background = [&](int row, int column) {
        return model->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    };
    // Rows: 1718 listed (current), 411 empty, 4110 empty, 4111 empty, 4112 unlisted, 4120 a title's code, 4120 empty.
    EXPECT_EQ(background(0, 0), odd) << "a listed code keeps the stripe, also on the current row";
    // The current row's other cells take the selection colour, while its code cell keeps the
    // stripe of a listed code.
    EXPECT_EQ(background(0, 1), ColorFromBGR(Appearance::relatingSelectedRow));
    // Column 3 is bold only on the current row: row 0 is, row 1 is not.
    EXPECT_TRUE(model->index(0, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->index(1, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(background(1, 0), missing) << "empty";
    EXPECT_EQ(background(1, 1), even);
    EXPECT_EQ(background(4, 0), missing) << "not in the list";
    EXPECT_EQ(background(5, 0), missing) << "a title row of the list";
    EXPECT_EQ(background(4, 2), odd);

    // The dialog goes before the module is closed. Removing the revenue list then makes the next
    // open run without it.
    dialog.reset();
    fixture().closeModule();
    QFile::remove(fixture().quadrel() + SiopsCodeList::Revenue2018);
    TFRelacionar &without = open(RelatingPage::Revenue);
    EXPECT_EQ(messages().size(), 1) << "the missing list is told";
    // The background lambda captures model by reference, so reassigning it points the lambda at
    // the new dialog's grid.
    model = without.grid(RelatingPage::Revenue, RelatingYear::Current)->model();
    EXPECT_EQ(background(4, 0), odd) << "without the list a code keeps the row colour";
    EXPECT_EQ(background(1, 0), missing) << "an empty code is still missing";
}

TEST_F(TFRelacionarTest, ANextYearSaveWithARefusedRowWritesNothingAndKeepsEveryRowPending)
{
    TFRelacionar &d = open(RelatingPage::Expense);
    enter(RelatingYear::Next);
    // Two pending edits on the next year's tab: a valid code, then one that the CK_TABCATEC_SIOPS
    // constraint of the 2020 database refuses.
    setCode(QStringLiteral("CATEC"), QStringLiteral("31901100"), QStringLiteral("3190110000"));
    setCode(QStringLiteral("CATEC"), QStringLiteral("33903000"), QStringLiteral("0000000000"));
    // The save is a single transaction. The refused row undoes the valid one, and both stay in the
    // change log.
    d.btnOK->click();
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 1u);
    EXPECT_EQ(RecordingMessageService::current().shown()[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("CK_TABCATEC_SIOPS"))) << messages()[0].toStdString();
    EXPECT_TRUE(fixture().expenseCode(2020, QStringLiteral("31901100")).isNull()) << "the good row is not committed";
    EXPECT_EQ(d.cdsDESPESA_S().ChangeCount(), 2);
    // After the failure the next-year connection is left outside any transaction, so the second
    // Salvar can start a new one.
    EXPECT_FALSE(dm->ConexaoSeg.inTransaction());

    RecordingMessageService::current().clear();
    // With the refused row corrected, the same two pending rows are written to the 2020 database,
    // and 2019 is untouched.
    setCode(QStringLiteral("CATEC"), QStringLiteral("33903000"), QStringLiteral("3390300000"));
    d.btnOK->click();
    EXPECT_EQ(messages(), QStringList{kSavedNext});
    EXPECT_EQ(fixture().expenseCode(2020, QStringLiteral("31901100")).toString(), QStringLiteral("3190110000"));
    EXPECT_EQ(fixture().expenseCode(2020, QStringLiteral("33903000")).toString(), QStringLiteral("3390300000"));
    EXPECT_TRUE(fixture().expenseCode(2019, QStringLiteral("31901100")).isNull())
        << "the current year is another database";
}

TEST_F(TFRelacionarTest, AfterAPrintTheCodesSurviveAndTheCloseBoxAsks)
{
    // RecordingReports captures the documents the dialog prints, so their texts can be searched.
    RecordingReports reports;
    TFRelacionar &d = open(RelatingPage::Expense);
    setCode(QStringLiteral("CATEC"), QStringLiteral("33903000"), QStringLiteral("3390300000"));
    d.BntImprimir->click();
    ASSERT_EQ(reports.documents.size(), 1);
    const QStringList texts = reports.texts();
    // The report carries the title of the expense page, the municipality, the exercise and the
    // page count. Codes appear formatted with dots, including the pending 3390300000.
    for (const QString &expected :
         {QStringLiteral("Relacionamento das Tabelas [Despesa]"), QStringLiteral("Município de Teste"),
          QStringLiteral("Exercício:"), QStringLiteral("2019"), QStringLiteral("Página 1 de 1"),
          QStringLiteral("Código da Despesa"), QStringLiteral("3.3.90.30.00.00"), QStringLiteral("....."),
          QStringLiteral("OBRIGAÇÕES PATRONAIS")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Relacionamento das Tabelas [Receita]")));
    EXPECT_EQ(texts.filter(QStringLiteral("3.3.90.30.00.00")).size(), 1) << "the pending code is printed";

    // Printing must leave the data set as it was: open, all five rows, the same cursor, the
    // pending change and its controls enabled.
    ClientDataSet &ds = d.cdsDESPESA();
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CATEC")).AsString(), QStringLiteral("33903000")) << "the cursor stays";
    EXPECT_EQ(ds.ChangeCount(), 1);
    EXPECT_FALSE(ds.ControlsDisabled());

    // No is queued before the close, so the dialog closes without saving and the pending code
    // never reaches 2019.
    answer(ButtonNo);
    d.close();
    EXPECT_EQ(messages(), QStringList{kQuestion});
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(fixture().expenseCode(2019, QStringLiteral("33903000")).isNull());
}

TEST_F(TFRelacionarTest, FecharWithYesSavesWithoutTheNoticeAndAnEmptyTabIsNotCleared)
{
    // Emptying DESDIS in the 2020 database leaves the next year's tab with no rows, the edge case
    // LimparaCampo1 must survive.
    fixture().execute(2020, {QStringLiteral("DELETE FROM DESDIS")});
    TFRelacionar &d = open(RelatingPage::Expense);
    enter(RelatingYear::Next);
    ASSERT_TRUE(d.cdsDESPESA_S().IsEmpty());
    // Clearing the code on an empty tab changes nothing and leaves the data set empty.
    d.LimparaCampo1->trigger();
    EXPECT_EQ(d.cdsDESPESA_S().ChangeCount(), 0);
    EXPECT_TRUE(d.cdsDESPESA_S().IsEmpty());

    enter(RelatingYear::Current);
    // LimparTodosSIOPS1 nulls every code on the tab. Only 31901300 held one, so the change log
    // holds a single change.
    d.LimparTodosSIOPS1->trigger();
    EXPECT_EQ(codes(), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(d.cdsDESPESA().ChangeCount(), 1) << "only the coded category changed";
    EXPECT_FALSE(d.cdsDESPESA().ControlsDisabled());
    // A second pending edit, so the save on Escape writes both a cleared code and a new one.
    setCode(QStringLiteral("CATEC"), QStringLiteral("44905200"), QStringLiteral("4490520000"));

    answer(ButtonYes);
    // Escape closes the dialog. The queued Yes saves first, and the close skips the success
    // notice.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(messages(), QStringList{kQuestion}) << "saved without the notice";
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(fixture().expenseCode(2019, QStringLiteral("31901300")).isNull());
    EXPECT_EQ(fixture().expenseCode(2019, QStringLiteral("44905200")).toString(), QStringLiteral("4490520000"));
}

TEST_F(TFRelacionarTest, LeavingATabAsksAndEnteringItAgainReloadsIt)
{
    TFRelacionar &d = open(RelatingPage::Expense);
    setCode(QStringLiteral("CATEC"), QStringLiteral("33903000"), QStringLiteral("3390300000"));
    // No to the leave-tab question still switches the tab. The changes are dropped from the grid,
    // but PENDENTES stays set.
    answer(ButtonNo);
    enter(RelatingYear::Next);
    EXPECT_EQ(messages(), QStringList{kQuestion});
    EXPECT_TRUE(d.PENDENTES()) << "a No keeps it set until the next save";
    EXPECT_EQ(d.RzPageControlD->activeIndex(), 1);
    // Coming back reloads the current tab from the database, so the unsaved 3390300000 is gone and
    // the stored 3190130000 remains.
    enter(RelatingYear::Current);
    EXPECT_EQ(codes(), (QStringList{"", "", "3190130000", "", ""})) << "the tab is read again: the code is gone";

    RecordingMessageService::current().clear();
    setCode(QStringLiteral("CATEC"), QStringLiteral("33903000"), QStringLiteral("3390300000"));
    // This time Yes saves on the way out and clears PENDENTES.
    answer(ButtonYes);
    enter(RelatingYear::Next);
    EXPECT_EQ(messages(), QStringList{kQuestion}) << "saved on the way out, without the notice";
    EXPECT_FALSE(d.PENDENTES());
    EXPECT_EQ(fixture().expenseCode(2019, QStringLiteral("33903000")).toString(), QStringLiteral("3390300000"));
}

TEST_F(TFRelacionarTest, ExportAndImportCarryTheCodesThroughAFile)
{
    // The chooser lambda captures chosen by reference, so each reassignment below changes the path
    // the dialog gets.
    QTemporaryDir folder;
    QString chosen = folder.path() + QStringLiteral("/relacao");
    RelationFileDialog::install([&](QWidget *, RelationFileDialog::Mode, const QString &) { return chosen; });
    TFRelacionar &d = open(RelatingPage::Expense);
    setCode(QStringLiteral("CATEC"), QStringLiteral("31901100"), QStringLiteral("3190110000"));
    setCode(QStringLiteral("CATEC"), QStringLiteral("44905200"), QStringLiteral("4490520000"));
    d.BntExportar->click();
    // The chooser returned a name without extension, and the export wrote it with .xml appended.
    const QString written = chosen + QStringLiteral(".xml");
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Exportado Com Sucesso!")});

    RecordingMessageService::current().clear();
    // The file now exists, so a second export asks before replacing it. No stops it, and only that
    // question, which names the path, is recorded.
    answer(ButtonNo);
    d.BntExportar->click();
    EXPECT_EQ(messages().size(), 1) << "asked before replacing the file, and stopped";
    EXPECT_TRUE(messages()[0].contains(written));

    // All codes are cleared, then the file just written is imported.
    d.LimparTodosSIOPS1->trigger();
    RecordingMessageService::current().clear();
    chosen = written;
    d.BntImportar->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Arquivo Importado Com Sucesso!")});
    // The file holds the five categories as exported, including the stored 3190130000. The import
    // matches categories by prefix, as a pick does.
    EXPECT_EQ(codes(), (QStringList{"3190110000", "", "3190130000", "", "4490520000"}))
        << "31901101 does not begin with the file's 31901100";

    RecordingMessageService::current().clear();
    // The second import finds every category again and reports success, though no code changes.
    d.BntImportar->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Arquivo Importado Com Sucesso!")})
        << "imported twice: every category the file names is found, though it has its code already";

    RecordingMessageService::current().clear();
    // A code list file lacks the CONTA_SIOPS_2016 column. The import says so and restores the data
    // set's controls and filter.
    chosen = fixture().quadrel() + SiopsCodeList::Expense2018;
    d.BntImportar->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("não tem a coluna CONTA_SIOPS_2016")))
        << messages()[0].toStdString();
    EXPECT_FALSE(d.cdsDESPESA().ControlsDisabled());
    EXPECT_FALSE(d.cdsDESPESA().Filtered());

    RecordingMessageService::current().clear();
    // A path that does not exist ends the import with no message.
    chosen = folder.path() + QStringLiteral("/nao-existe.xml");
    d.BntImportar->click();
    EXPECT_TRUE(messages().isEmpty()) << "a file that does not exist stops without a word";
}

// A pipe or a device chosen in the import's dialog did nothing and said
// nothing: the user is told that it cannot be opened, and why, as every reader
// of the program tells it, and nothing is imported.
TEST_F(TFRelacionarTest, AnImportOfWhatIsNoRegularFileSaysWhyAndImportsNothing)
{
    // chosen is captured by reference and set per kind inside the loop.
    QTemporaryDir folder;
    QString chosen;
    RelationFileDialog::install([&](QWidget *, RelationFileDialog::Mode, const QString &) { return chosen; });
    TFRelacionar &d = open(RelatingPage::Expense);
    const QStringList before = codes();
    for (const NotAFile::Kind kind : {NotAFile::Kind::Pipe, NotAFile::Kind::Device}) {
        SCOPED_TRACE(NotAFile::name(kind));
        // NotAFile creates a pipe or a device entry at that path for the length of one iteration.
        chosen = folder.filePath(QLatin1String(NotAFile::name(kind)) + QStringLiteral(".xml"));
        const NotAFile entry(kind, chosen);
        RecordingMessageService::current().clear();
        d.BntImportar->click();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Não foi possível abrir o arquivo \"%1\": não é um arquivo "
                                                         "comum, e sim um pipe ou um dispositivo.")
                                              .arg(chosen)});
        // freedABlockedRead reports whether the entry had to release a read stuck on it. False
        // means the import refused the entry without reading it.
        EXPECT_FALSE(entry.freedABlockedRead()) << "the import waited on the pipe";
    }
    // Neither attempt changed a code or left a pending change.
    EXPECT_EQ(codes(), before);
    EXPECT_EQ(d.cdsDESPESA().ChangeCount(), 0);
}

TEST_F(TFRelacionarTest, ExpenseAutomaticRelatingFillsTheUncodedCategories)
{
    TFRelacionar &d = open(RelatingPage::Expense);
    // Every category still without a code gets one from the code list; 31901300 keeps its own.
    // That gives four changes, all pending until Salvar.
    d.BitRelacionar->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Relacionamento Automático Executado com Sucesso!")});
    EXPECT_EQ(codes(), (QStringList{"3190110000", "3190110000", "3190130000", "3390300000", "4490520000"}));
    // The code list is used filtered during the run and left unfiltered after it.
    EXPECT_FALSE(d.cdsXML().Filtered());
    EXPECT_EQ(d.cdsDESPESA().ChangeCount(), 4);
    EXPECT_TRUE(fixture().expenseCode(2019, QStringLiteral("31901100")).isNull());
}

TEST_F(TFRelacionarTest, RevenueAutomaticRelatingLooksTheCodesUpInTheStatesCorrelation)
{
    // Correlation rows of code, SIOPS code and state. The fixture's municipality is of GO, so the
    // SP row for 4111 is not used.
    fixture().addCorrelation(
        {{"4110000000", "1113030100", "GO"}, {"4111000000", "1112500100", "SP"}, {"4120000000", "1718010100", "GO"}});
    TFRelacionar &d = open(RelatingPage::Revenue);
    d.BitRelacionarClick(); // its button stays hidden
    // Revenue relating shows a notice before running and the success message after it, two
    // messages in all.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(
        messages()[0].startsWith(QStringLiteral("Após o Relacionamento Automático ser feito,\rfavor verificar")));
    EXPECT_EQ(messages()[1], QStringLiteral("Relacionamento Automático Executado com Sucesso!"));
    EXPECT_EQ(codes(), (QStringList{"1718010100", "1113030100", "1113030100", "1113030100", "9999999999", "1000000000",
                                    "1718010100"}))
        << "4111 is of another state: its search goes on with 411";
}

// A commit that fails (here refused by the database as it commits) leaves
// every code pending: nothing looks saved, "Fechar" still asks, and a later
// "Salvar" writes them.
TEST_F(TFRelacionarTest, ACommitThatFailsKeepsEveryCodePendingAndSaysNothingWasSaved)
{
    // The refusal makes the 2019 database reject the commit of TABCATEC changes, after the rows
    // were sent.
    fixture().execute(2019, CommitTraps::refusal(QStringLiteral("TABCATEC")));
    TFRelacionar &d = open(RelatingPage::Expense);
    setCode(QStringLiteral("CATEC"), QStringLiteral("31901100"), QStringLiteral("3190110000"));
    setCode(QStringLiteral("CATEC"), QStringLiteral("33903000"), QStringLiteral("3390300000"));
    d.btnOK->click();
    // Error messages may come first; the last one says nothing was saved.
    EXPECT_EQ(messages().value(messages().size() - 1), kNothingSaved);
    EXPECT_FALSE(messages().contains(kSavedCurrent));
    EXPECT_EQ(d.cdsDESPESA().ChangeCount(), 2);
    EXPECT_TRUE(fixture().expenseCode(2019, QStringLiteral("31901100")).isNull());
    // The failed commit leaves the current-year connection outside a transaction, and the change
    // log keeps both codes.
    EXPECT_FALSE(dm->Conexao.inTransaction());

    RecordingMessageService::current().clear();
    // Yes to the close question tries the save again. It fails, so the dialog stays open.
    answer(ButtonYes);
    d.btncancelar->click();
    EXPECT_EQ(messages().value(0), kQuestion);
    EXPECT_TRUE(d.isVisible()) << "the save failed again: the dialog stays with its codes";
    EXPECT_EQ(d.cdsDESPESA().ChangeCount(), 2);

    // With the refusal lifted, the same pending rows commit and the change log empties.
    fixture().execute(2019, {CommitTraps::liftRefusal()});
    RecordingMessageService::current().clear();
    d.btnOK->click();
    EXPECT_EQ(messages(), QStringList{kSavedCurrent});
    EXPECT_EQ(d.cdsDESPESA().ChangeCount(), 0);
    EXPECT_EQ(fixture().expenseCode(2019, QStringLiteral("31901100")).toString(), QStringLiteral("3190110000"));
    EXPECT_EQ(fixture().expenseCode(2019, QStringLiteral("33903000")).toString(), QStringLiteral("3390300000"));
}

// The file is checked whole before any account changes: a code too long for
// the tab's column, after a row that would have gone in, changes nothing.
TEST_F(TFRelacionarTest, AnImportWithACodeThatDoesNotFitChangesNoAccountAndNamesTheCodeAndItsRow)
{
    // "1112500100" padded with 9s to 28 characters, longer than the 25 the column takes. It sits
    // on the file's second line.
    const QString tooLong = QStringLiteral("1112500100").leftJustified(28, u'9');
    // The first row would match 411 and the third 4111. A validation that stopped only at the bad
    // line would have changed 411.
    chooseRelationFile({{"1718010100", "411"}, {tooLong, "4110"}, {"1112500100", "4111"}});
    TFRelacionar &d = open(RelatingPage::Revenue);
    const QStringList before = codes();
    d.BntImportar->click();
    // The message names the code, the line in the file and the field's size, and says no account
    // changed.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("O código \"%1\", na linha 2 do arquivo, não cabe no campo "
                                                     "CONTA_SIOPS_2016, de 25 caracteres. Nenhuma conta foi alterada.")
                                          .arg(tooLong)});
    EXPECT_EQ(codes(), before);
    EXPECT_EQ(d.cdsRECEITA().ChangeCount(), 0) << "Salvar has nothing half-imported to write";
}

// "Nenhuma Conta Encontrada" is for a file none of whose rows found an
// account of the page; a file whose accounts have their codes already was
// imported, though no code changed.
struct ImportCase
{
    const char *name;
    RelatingPage page;
    std::vector<QVariantList> file;
    QString message;
};

// Codes the accounts already hold still count as imported. Files whose rows match no account of
// the page report nothing found.
const ImportCase kTFRelacionarImportCases[] = {
    {"expense codes that the categories hold already", RelatingPage::Expense, {{"3190130000", "31901300"}}, kImported},
    {"revenue codes that the accounts hold already",
     RelatingPage::Revenue,
     {{"1718010100", "1718"}, {"9999999999", "4112"}},
     kImported},
    {"a revenue file on the expense page",
     RelatingPage::Expense,
     {{"1718010100", "1718"}, {"1112500100", "411"}},
     kNothingFound},
    {"expense categories that are not of the health function",
     RelatingPage::Expense,
     {{"3390390000", "33903900"}},
     kNothingFound},
};

class TFRelacionarImportTest : public TFRelacionarTest, public ::testing::WithParamInterface<ImportCase>
{
};

TEST_P(TFRelacionarImportTest, NothingFoundIsToldOnlyWhenNoRowOfTheFileFoundAnAccount)
{
    // Each case writes its file, opens its page and clears any message from opening, so only the
    // import's message is compared.
    const ImportCase &c = GetParam();
    chooseRelationFile(c.file);
    TFRelacionar &d = open(c.page);
    RecordingMessageService::current().clear();
    d.BntImportar->click();
    EXPECT_EQ(messages(), QStringList{c.message});
    // Every case leaves the change log empty: either the codes matched or no account was found.
    EXPECT_EQ(visible().ChangeCount(), 0);
    // The dialog goes before the module is closed, the order TearDown also keeps.
    dialog.reset();
    fixture().closeModule();
}

INSTANTIATE_TEST_SUITE_P(, TFRelacionarImportTest, ::testing::ValuesIn(kTFRelacionarImportCases), NameOfCase());

// A list that cannot be read is told, and the dialog is set up all the same:
// no automatic relating on the revenue page, and the codes are painted as
// without a list, not all as unlisted.
TEST_F(TFRelacionarTest, ADamagedListLeavesTheDialogSetUpAsWithoutTheList)
{
    // The list file is cut off after its opening tags, so it exists but cannot be read as a data
    // packet.
    QFile damaged(fixture().quadrel() + SiopsCodeList::Revenue2018);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    damaged.close();
    TFRelacionar &d = open(RelatingPage::Revenue);
    // One message names the damaged file. The revenue relating button and tab 0 of RzPageControlA
    // stay hidden.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(SiopsCodeList::Revenue2018)) << messages()[0].toStdString();
    EXPECT_FALSE(d.BitRelacionar->isVisible());
    EXPECT_FALSE(d.RzPageControlA->isTabVisible(0));
    // The revenue accounts still load, seven rows as in the other revenue tests.
    EXPECT_EQ(d.cdsRECEITA().RecordCount(), 7);
    QAbstractItemModel *model = d.grid(RelatingPage::Revenue, RelatingYear::Current)->model();
    auto background = [&](int row) { return model->index(row, 0).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(background(4), ColorFromBGR(Appearance::relatingOddRow)) << "a code keeps the row colour";
    EXPECT_EQ(background(1), ColorFromBGR(Appearance::relatingMissingCode)) << "an empty code is missing";
}

// "F2 - Localizar a Conta do SIOPS" works at once: the grid of the tab shown
// has the focus when the dialog opens and when the user enters another tab.
TEST_F(TFRelacionarTest, F2WorksAsSoonAsTheDialogOpensAndAfterATabChange)
{
    TFRelacionar &d = open(RelatingPage::Expense);
    for (RelatingYear year : {RelatingYear::Current, RelatingYear::Next}) {
        // Traces the year in failures: 0 for Current, 1 for Next.
        SCOPED_TRACE(static_cast<int>(year));
        if (year == RelatingYear::Next) {
            // Focus is moved away first, so the check shows that entering the tab itself gives the
            // grid the focus.
            d.btnOK->setFocus(); // the user was elsewhere before picking the tab
            enter(year);
        }
        EXPECT_EQ(d.focusWidget(), d.grid(RelatingPage::Expense, year));
        // Stops the iteration before a key click is sent to a null widget.
        ASSERT_NE(d.focusWidget(), nullptr);
        bool opened = false;
        // The picker is cancelled at once; only whether it opened is recorded.
        answerModal<TFLista>([&opened](TFLista &picker) {
            opened = true;
            picker.btncancelar()->click();
        });
        QTest::keyClick(d.focusWidget(), Qt::Key_F2);
        EXPECT_TRUE(opened) << "the picker opens on the first F2";
    }
}

}

// "Sim" on leaving a tab saves it first; when the database refuses that save,
// the user stays on the tab with every code pending, as the box says, and
// "Fechar" still asks about them.
struct RefusedTabChangeCase
{
    // One refused case per page: the table the commit trap guards, the account field and account
    // edited, and the code stored for that account.
    const char *name;
    RelatingPage page;
    const char *table;
    const char *accountField;
    const char *account;
    const char *storedCode;
};

const RefusedTabChangeCase kRefusedTabChangeCases[] = {
    {"revenue", RelatingPage::Revenue, "RECDIS", "CODRE", "1718", "1718010100"},
    {"expense", RelatingPage::Expense, "TABCATEC", "CATEC", "31901300", "3190130000"},
};

class TFRelacionarRefusedTabChangeTest : public TFRelacionarTest,
                                         public ::testing::WithParamInterface<RefusedTabChangeCase>
{
protected:
    // Reads the account's code from the 2019 database: revenue by ficha 5, expense by category. It
    // is const, so it reaches m_fixture directly rather than through fixture(), and it needs the
    // fixture already built.
    QVariant stored() const
    {
        const RefusedTabChangeCase &c = GetParam();
        return c.page == RelatingPage::Revenue ? m_fixture->revenueCode(2019, 5)
                                               : m_fixture->expenseCode(2019, QString::fromLatin1(c.account));
    }
};

TEST_P(TFRelacionarRefusedTabChangeTest, ASaveRefusedOnLeavingKeepsTheUserOnTheTabWithTheCodesPending)
{
    const RefusedTabChangeCase &c = GetParam();
    // The trap makes the 2019 database refuse commits touching the case's table.
    fixture().execute(2019, CommitTraps::refusal(QString::fromLatin1(c.table)));
    TFRelacionar &d = open(c.page);
    ColouredPageControl *tabs = d.pageControl(c.page);
    // Nulling a stored code gives one pending change that the refused save cannot write.
    setCode(QString::fromLatin1(c.accountField), QString::fromLatin1(c.account), QVariant());
    RecordingMessageService::current().clear();
    answer(ButtonYes);
    // Yes is queued, so leaving the tab triggers the save. The save is refused and the tab change
    // is undone.
    enter(RelatingYear::Next);
    EXPECT_EQ(messages().value(0), kQuestion);
    EXPECT_EQ(messages().value(messages().size() - 1), kNothingSaved);
    // Both the page control and its tab bar stay on index 0, and the visible tab is the current
    // year's, so the user sees the pending null.
    EXPECT_EQ(tabs->activeIndex(), 0);
    EXPECT_EQ(tabs->tabBar()->currentIndex(), 0);
    EXPECT_EQ(&d.visibleTab(), &d.tab(c.page, RelatingYear::Current));
    EXPECT_EQ(visible().ChangeCount(), 1);
    ASSERT_TRUE(visible().Locate(QString::fromLatin1(c.accountField), QString::fromLatin1(c.account)));
    EXPECT_TRUE(visible().FieldByName(kCode).IsNull());
    // The database still holds the code that was there before the refused save.
    EXPECT_EQ(stored().toString(), QString::fromLatin1(c.storedCode));

    RecordingMessageService::current().clear();
    // PENDENTES is still set, so closing asks again. No closes without saving.
    answer(ButtonNo);
    d.btncancelar->click();
    EXPECT_EQ(messages(), QStringList{kQuestion});
}

INSTANTIATE_TEST_SUITE_P(, TFRelacionarRefusedTabChangeTest, ::testing::ValuesIn(kRefusedTabChangeCases), NameOfCase());
