/*
 * Tests TfrmRelacionaFONTESTN, the screen for setting FONTE_STN on each record of its cdsFichas
 * dataset and saving those values. It covers listing under the filter in dm->FILTRO_TELA_STN,
 * column layout, refusal to close while a listed record lacks a source, and saving with its
 * messages, rollback and transaction state. It also covers picking a source with F2 through
 * TFrmFonteSTN, the two clearing actions, sorting on a title click and cell styles. open() opens
 * the module, sets the filter and clears messages before creating the screen. setSource only posts
 * to the client dataset; btnOK or a "Yes" to the close question writes to the database, which
 * f.source and f.withoutSource read back.
 */
#include <functional>
#include <memory>

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "components/Appearance.h"
#include "data/Tdm.h"
#include "dataset/DatasetError.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/ClearFieldMenu.h"
#include "siops/common/TitleBand.h"
#include "siops/relate/CommitTraps.h"
#include "siops/relate/TFrmFonteSTN.h"
#include "siops/relate/TfrmRelacionaFONTESTN.h"
#include "siops/reports/TdmRelatorio.h"
#include "siops/support/FonteSTNFixture.h"
#include "support/CaseName.h"
#include "support/ModalAnswer.h"
#include "support/QtPrint.h"
#include "support/RecordingMessageService.h"

namespace {

// The filter that lists only records with a null source; an empty filter, as from the menu, lists
// every record.
const QString kWithoutSource = QStringLiteral("AND D.fonte_stn is NULL ");
const QString kObrigatorio = QStringLiteral("É obrigatório o preenchimento da FONTE STN para a geração dos Valores do "
                                            "SIOPS 2019, por favor relacione todas!");
const QString kPergunta = QStringLiteral("Existem Dados Sem Gravar, Deseja Gravar Antes de Fechar?");
const QString kSucesso = QStringLiteral("Alteração Salva Com Sucesso [Bimestral - Exercicio Atual]");

class TfrmRelacionaFONTESTNTest : public ::testing::Test
{
protected:
    // The filter is set before the screen is built, because the records listed depend on it.
    void open(const QString &filter)
    {
        f.openModule();
        dm->FILTRO_TELA_STN = filter;
        RecordingMessageService::current().clear();
        // Held in a QPointer, so once the screen deletes itself on closing, screen reads null.
        screen = new TfrmRelacionaFONTESTN;
        screen->show();
    }
    void TearDown() override
    {
        // Flushing deferred deletes first means a screen that closed itself is already gone, and
        // deleting a null pointer does nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete screen.data();
        f.closeModule();
    }

    ClientDataSet &records() const { return screen->dataModule().cdsFichas; }
    // FICHA values in grid order, which follows the dataset's current sort.
    QList<int> listed() const
    {
        QList<int> values;
        for (int row = 0; row < screen->DBGrid1()->model()->rowCount(); ++row)
            values << screen->DBGrid1()->fieldValue(row, QStringLiteral("FICHA")).toInt();
        return values;
    }
    int current() const { return records().FieldByName(QStringLiteral("FICHA")).AsInteger(); }
    // Moves the dataset's current record to the given FICHA and fails the test when it is not
    // there.
    void go(int ficha) { ASSERT_TRUE(records().Locate(QStringLiteral("FICHA"), ficha)); }
    // Edit and Post in the client dataset only: the change is pending (ChangeCount rises) and
    // reaches the database only when saved.
    void setSource(int ficha, const QString &source)
    {
        go(ficha);
        records().Edit();
        records().FieldByName(QStringLiteral("FONTE_STN")).setAsString(source);
        records().Post();
    }
    QStringList messages() const { return RecordingMessageService::current().texts(); }
    // A screen counts as closed once its deferred deletion has run or it is hidden.
    bool closed() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen.isNull() || !screen->isVisible();
    }

    FonteSTNFixture f;
    QPointer<TfrmRelacionaFONTESTN> screen;
};

TEST_F(TfrmRelacionaFONTESTNTest, TheListHoldsExactlyWhatTheCheckCounts)
{
    open(kWithoutSource);
    // Records 1, 5 and 6 have no source; their count equals what f.withoutSource() counts in the
    // database and what FONTES_PENDENTES holds.
    EXPECT_EQ(listed(), (QList<int>{1, 5, 6}));
    EXPECT_EQ(listed().size(), f.withoutSource());
    EXPECT_EQ(screen->FONTES_PENDENTES, 3);
    EXPECT_EQ(screen->StatusBar1->text(), QStringLiteral("3 Registros Encontrados..."));

    // The record whose category, fund and vínculo rows are missing shows what it has.
    go(5);
    EXPECT_EQ(records().FieldByName(QStringLiteral("CATEC")).AsString(), QStringLiteral("99999999"));
    EXPECT_TRUE(records().FieldByName(QStringLiteral("NOME")).IsNull());
    EXPECT_TRUE(records().FieldByName(QStringLiteral("VINGRUPONOME")).IsNull());
    EXPECT_EQ(records().FieldByName(QStringLiteral("COD_APLICACAO")).AsString(), QStringLiteral("999-000"));
    go(6);
    EXPECT_TRUE(records().FieldByName(QStringLiteral("FONCODIGODESC")).IsNull());
    EXPECT_EQ(records().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("MATERIAL DE CONSUMO"));
    // Deleted here so the second open() builds a fresh screen under the other filter.
    delete screen.data();

    // From the menu: every health record, with or without a source.
    open(QString());
    EXPECT_EQ(listed(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(screen->StatusBar1->text(), QStringLiteral("6 Registros Encontrados..."));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TfrmRelacionaFONTESTNTest, LayoutColumnsAndTheAmountAsCurrency)
{
    open(QString());
    EXPECT_EQ(screen->pTitulo->caption()->text(), QStringLiteral("Relacionamento da Fonte STN"));
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("F2 - Parametrizar com a FICHA"));
    EXPECT_EQ(screen->btnOK->text(), QStringLiteral("&Salvar"));
    EXPECT_EQ(screen->btncancelar->text(), QStringLiteral("&Fechar"));
    QAbstractItemModel *model = screen->DBGrid1()->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"FONTE STN [F2]", "FICHA", "FUNCIONAL", "ENTIDADE", "SUBFUNÇÃO", "CÓDIGO",
                                   "DESCRIÇÃO", "CÓDIGO APLICAÇÃO", "DESCRIÇÃO VÍNCULO GRUPO",
                                   "DESCRIÇÃO VÍNCULO CÓDIGO", "IDUSO", "FONTE GRUPO", "FONTE CÓDIGO",
                                   "FONTE DE RECURSO(GRUPO)", "FONTE DE RECURSO(CÓD)", "DOTAÇÃO", "CODLO", "TIPO"}));
    EXPECT_EQ(screen->DBGrid1()->horizontalHeader()->sectionSize(0), 107);
    EXPECT_TRUE(screen->DBGrid1()->titles()->font().bold());
    const QModelIndex dotacao = model->index(0, 15);
    // The amount is shown as Brazilian currency, with a non-breaking space after R$ and a decimal
    // comma, and aligned right.
    EXPECT_EQ(dotacao.data().toString(), QStringLiteral("R$\u00a01.234,56"));
    EXPECT_TRUE(dotacao.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("10.301.0011.2021"));
    EXPECT_EQ(screen->LimparaCampo1->text(), QStringLiteral("Limpar Campo [FONTE STN]"));
    EXPECT_EQ(screen->LimparTodosSIOPE1->text(), QStringLiteral("Limpar Todos [FONTE STN]"));
}

TEST_F(TfrmRelacionaFONTESTNTest, FecharIsRefusedWhileAListedRecordLacksASource)
{
    open(kWithoutSource);
    // Record 1 gets a source, record 5 an empty text rather than null, and record 6 stays null.
    setSource(1, QStringLiteral("1.001.0000"));
    setSource(5, QString(QLatin1String("")));
    // The check starts from the first record and stops on 5, grid row 1 in the list 1, 5, 6.
    records().First();
    screen->btncancelar->click();
    EXPECT_EQ(messages(), QStringList{kObrigatorio});
    EXPECT_FALSE(closed());
    EXPECT_EQ(current(), 5) << "an empty text is as missing as null";
    EXPECT_EQ(screen->DBGrid1()->currentRow(), 1) << "the grid shows the record";

    // Esc presses "Fechar".
    setSource(5, QStringLiteral("1.214.0000"));
    RecordingMessageService::current().clear();
    // Esc takes the same path as Fechar; with 5 now set, record 6 is the first one left without a
    // source.
    QTest::keyClick(screen->DBGrid1(), Qt::Key_Escape);
    EXPECT_EQ(messages(), QStringList{kObrigatorio});
    EXPECT_EQ(current(), 6);
    EXPECT_TRUE(f.source(1).isNull()) << "nothing is saved";

    // Every source set: it closes, asking first about what was not saved.
    setSource(6, QStringLiteral("1.211.0000"));
    RecordingMessageService::current().clear();
    RecordingMessageService::current().answer(ButtonNo);
    screen->btncancelar->click();
    EXPECT_EQ(messages(), QStringList{kPergunta});
    EXPECT_EQ(RecordingMessageService::current().shown()[0].buttons, ButtonYes | ButtonNo);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(f.source(1).isNull());
    EXPECT_EQ(f.withoutSource(), 3);
}

TEST_F(TfrmRelacionaFONTESTNTest, FromTheMenuFecharClosesWithoutInsisting)
{
    open(QString());
    // Opened from the menu, Fechar does not demand sources, and with nothing pending it closes
    // without asking.
    screen->btncancelar->click();
    EXPECT_TRUE(messages().isEmpty()) << "record 2 has no source, and nothing is pending";
    EXPECT_TRUE(closed());
}

TEST_F(TfrmRelacionaFONTESTNTest, LimparTodosThenSalvarLeavesNullThatTheCheckCatches)
{
    open(QString());
    // Ordered by the source, clearing moves each record; none may be missed.
    screen->DBGrid1TitleClick(QStringLiteral("FONTE_STN"));
    screen->LimparTodosSIOPE1->trigger();
    EXPECT_EQ(records().RecNo(), 1);
    for (records().First(); !records().Eof(); records().Next())
        EXPECT_TRUE(records().FieldByName(QStringLiteral("FONTE_STN")).IsNull()) << current();
    // The save writes null for all six, so withoutSource() reaches 6, and the transaction is
    // closed afterwards.
    screen->btnOK->click();
    EXPECT_EQ(messages(), QStringList{kSucesso});
    for (int ficha = 1; ficha <= 6; ++ficha)
        EXPECT_TRUE(f.source(ficha).isNull()) << ficha;
    EXPECT_EQ(f.withoutSource(), 6);
    EXPECT_FALSE(dm->Conexao.inTransaction());
}

TEST_F(TfrmRelacionaFONTESTNTest, LimparCampoWritesNull)
{
    open(QString());
    go(3);
    // Record 3 had a source and record 2 an empty text; both become null. Together with 1, 5 and
    // 6, five records are then without a source, while record 4 keeps its own.
    screen->LimparaCampo1->trigger();
    go(2);
    screen->LimparaCampo1->trigger();
    screen->btnOK->click();
    EXPECT_TRUE(f.source(3).isNull());
    EXPECT_TRUE(f.source(2).isNull()) << "the empty text became null";
    EXPECT_EQ(f.source(4), QVariant(QStringLiteral("2.410.0213")));
    EXPECT_EQ(f.withoutSource(), 5);
}

TEST_F(TfrmRelacionaFONTESTNTest, SavingWithNothingPendingStillReportsSuccess)
{
    open(QString());
    // Even with no pending change, the save reports success and leaves no transaction open.
    screen->btnOK->click();
    EXPECT_EQ(messages(), QStringList{kSucesso});
    EXPECT_FALSE(dm->Conexao.inTransaction());
}

TEST_F(TfrmRelacionaFONTESTNTest, AnApplyErrorRollsBackAndKeepsTheSourcesPending)
{
    // The trigger raises an exception on any update of FICHA 6 in DESDIS, so saving 1 and 6 fails
    // part way through.
    f.run({QStringLiteral("CREATE EXCEPTION E_FONTE_RECUSADA 'Fonte recusada'"),
           QStringLiteral("CREATE TRIGGER T_FONTE_RECUSADA FOR DESDIS BEFORE UPDATE AS BEGIN IF (NEW.FICHA = 6) THEN "
                          "EXCEPTION E_FONTE_RECUSADA; END")});
    open(kWithoutSource);
    setSource(1, QStringLiteral("1.001.0000"));
    setSource(6, QStringLiteral("1.211.0000"));
    screen->btnOK->click();
    EXPECT_FALSE(messages().isEmpty());
    EXPECT_FALSE(messages().contains(kSucesso));
    EXPECT_EQ(RecordingMessageService::current().shown()[0].caption, QStringLiteral("Erro"));
    // The update of record 1 had run but is rolled back with the rest; both changes stay pending
    // (ChangeCount 2).
    EXPECT_TRUE(f.source(1).isNull()) << "the record that went through was rolled back";
    EXPECT_EQ(records().ChangeCount(), 2);
    EXPECT_FALSE(dm->Conexao.inTransaction());

    // Closing asks; a save that fails again keeps the screen and its sources.
    RecordingMessageService::current().clear();
    RecordingMessageService::current().answer(ButtonYes);
    // Answering Yes saves again; the trigger still refuses, so the screen stays open with its
    // changes.
    screen->close();
    EXPECT_EQ(messages().value(0), kPergunta);
    EXPECT_FALSE(closed());
    EXPECT_EQ(records().ChangeCount(), 2);

    // Without the trigger, Yes saves and closes. Only record 5 is then left without a source, and
    // no success message follows the question.
    f.run({QStringLiteral("DROP TRIGGER T_FONTE_RECUSADA")});
    RecordingMessageService::current().clear();
    RecordingMessageService::current().answer(ButtonYes);
    screen->close();
    EXPECT_EQ(messages(), QStringList{kPergunta}) << "the save asked for while closing announces nothing";
    EXPECT_TRUE(closed());
    EXPECT_EQ(f.source(6), QVariant(QStringLiteral("1.211.0000")));
    EXPECT_EQ(f.withoutSource(), 1);
}

// The save is one unit with the commit: a commit that fails leaves every
// source pending and says that nothing was saved.
TEST_F(TfrmRelacionaFONTESTNTest, ACommitThatFailsKeepsEverySourcePending)
{
    // The statements from CommitTraps::refusal make the commit on DESDIS fail, after the updates
    // themselves.
    f.run(CommitTraps::refusal(QStringLiteral("DESDIS")));
    open(QString());
    setSource(1, QStringLiteral("1.001.0000"));
    setSource(2, QStringLiteral("1.214.0000"));
    screen->btnOK->click();
    // Only the last message is checked, because others may come before it.
    EXPECT_EQ(messages().value(messages().size() - 1),
              QStringLiteral("Nenhuma alteração foi gravada: as alterações continuam pendentes e podem ser salvas "
                             "de novo."));
    EXPECT_FALSE(messages().contains(kSucesso));
    EXPECT_EQ(records().ChangeCount(), 2);
    EXPECT_TRUE(f.source(1).isNull());
    EXPECT_FALSE(dm->Conexao.inTransaction());

    // Clears the recorded messages, answers Yes to the next question and asks the screen to close.
    const auto closeSayingSim = [this] {
        RecordingMessageService::current().clear();
        RecordingMessageService::current().answer(ButtonYes);
        screen->close();
    };
    // Closing with "Sim" meets the same refusal: the screen stays, its sources pending.
    closeSayingSim();
    EXPECT_EQ(messages().value(0), kPergunta);
    EXPECT_FALSE(closed());
    EXPECT_EQ(records().ChangeCount(), 2);

    // Once the refusal is lifted, the save run by closing commits both sources and the screen
    // closes.
    f.run({CommitTraps::liftRefusal()});
    closeSayingSim();
    EXPECT_EQ(messages(), QStringList{kPergunta});
    EXPECT_TRUE(closed());
    EXPECT_EQ(f.source(1), QVariant(QStringLiteral("1.001.0000")));
    EXPECT_EQ(f.source(2), QVariant(QStringLiteral("1.214.0000")));
}

TEST_F(TfrmRelacionaFONTESTNTest, EveryCloseAsksOnce)
{
    open(QString());
    setSource(2, QStringLiteral("1.214.0000"));
    RecordingMessageService::current().clear();
    RecordingMessageService::current().answer(ButtonYes);
    // FECHA_FORM asks the question once, saves on Yes, and may already have deleted the screen.
    dm->FECHA_FORM(screen);
    ASSERT_EQ(messages(), QStringList{kPergunta});
    EXPECT_EQ(RecordingMessageService::current().shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(RecordingMessageService::current().shown()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(f.source(2), QVariant(QStringLiteral("1.214.0000")));
    // The QPointer is null if the screen is already gone; otherwise closing again must not ask a
    // second time, so one message remains.
    if (screen)
        screen->close();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(closed());
}

TEST_F(TfrmRelacionaFONTESTNTest, F2WritesTheChosenSourceAndCancelChangesNothing)
{
    open(kWithoutSource);
    go(5);
    // answerModal answers the next TFrmFonteSTN shown modally; F2 in the grid opens it, and
    // Confirm writes the chosen code into the current record.
    answerModal<TFrmFonteSTN>([](TFrmFonteSTN &search) {
        search.Editnome->setText(QStringLiteral("D'AGUA"));
        search.Btnlocaliza->click();
        search.btnConfirm->click();
    });
    QTest::keyClick(screen->DBGrid1(), Qt::Key_F2);
    EXPECT_EQ(records().FieldByName(QStringLiteral("FONTE_STN")).AsString(), QStringLiteral("1.290.0000"));

    go(6);
    // Cancel leaves the current record's FONTE_STN untouched, here still null.
    answerModal<TFrmFonteSTN>([](TFrmFonteSTN &search) { search.btnCancel->click(); });
    QTest::keyClick(screen->DBGrid1(), Qt::Key_F2);
    EXPECT_TRUE(records().FieldByName(QStringLiteral("FONTE_STN")).IsNull());

    // A code the exercise rejects is still written.
    answerModal<TFrmFonteSTN>([](TFrmFonteSTN &search) {
        // Typed into the mask, "155" gives the pattern '1.55_.____%', which finds 1.550.0000, a
        // code the year rejects; it is written all the same.
        QTest::keyClicks(search.editcodigo, QStringLiteral("155"));
        search.Btnlocaliza->click();
        search.btnConfirm->click();
    });
    QTest::keyClick(screen->DBGrid1(), Qt::Key_F2);
    EXPECT_EQ(records().FieldByName(QStringLiteral("FONTE_STN")).AsString(), QStringLiteral("1.550.0000"));

    // Records 5 and 6 are saved, so only record 1 is still without a source.
    screen->btnOK->click();
    EXPECT_EQ(f.source(5), QVariant(QStringLiteral("1.290.0000")));
    EXPECT_EQ(f.source(6), QVariant(QStringLiteral("1.550.0000")));
    EXPECT_EQ(f.withoutSource(), 1);
}

TEST_F(TfrmRelacionaFONTESTNTest, AnEmptyListTakesNothing)
{
    // Every record gets a source, so the filtered list opens empty; F2 and both clearing actions
    // change nothing, and Fechar closes without a message.
    f.run({QStringLiteral("UPDATE DESDIS SET FONTE_STN = '1.001.0000'")});
    open(kWithoutSource);
    ASSERT_TRUE(records().IsEmpty());
    answerModal<TFrmFonteSTN>([](TFrmFonteSTN &search) { search.btnConfirm->click(); });
    QTest::keyClick(screen->DBGrid1(), Qt::Key_F2);
    screen->LimparaCampo1->trigger();
    screen->LimparTodosSIOPE1->trigger();
    EXPECT_TRUE(records().IsEmpty());
    EXPECT_EQ(records().ChangeCount(), 0);
    screen->btncancelar->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(closed());
}

TEST_F(TfrmRelacionaFONTESTNTest, WithoutTheCodeListsTheScreenIsNotCreated)
{
    // With the 2018 expense code list deleted, constructing the screen throws DatasetError, and
    // the globals frmRelacionaFONTESTN and dmRelatorio stay null.
    ASSERT_TRUE(QFile::remove(f.lists.path(SiopsCodeList::Expense2018)));
    f.openModule();
    EXPECT_THROW(TfrmRelacionaFONTESTN screen, DatasetError);
    EXPECT_EQ(frmRelacionaFONTESTN, nullptr);
    EXPECT_EQ(dmRelatorio, nullptr);
}

TEST_F(TfrmRelacionaFONTESTNTest, AClickOnATitleSortsByItsColumn)
{
    open(QString());
    records().Last();
    QHeaderView *titles = screen->DBGrid1()->horizontalHeader();
    // A click in the middle of the first title, the FONTE STN column, sorts by that field and
    // moves to the first record.
    const int x = titles->sectionViewportPosition(0) + titles->sectionSize(0) / 2;
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
    EXPECT_EQ(records().IndexFieldNames(), QStringLiteral("FONTE_STN"));
    EXPECT_EQ(records().RecNo(), 1);
    // Records with a null source come first (1, 5, 6), then 2 with its empty text, then 3 and 4.
    EXPECT_EQ(listed(), (QList<int>{1, 5, 6, 2, 3, 4}));
}

TEST_F(TfrmRelacionaFONTESTNTest, AnEmptySourceIsMarkedInItsColumn)
{
    open(QString());
    records().Last();
    QAbstractItemModel *model = screen->DBGrid1()->model();
    const QColor missing = ColorFromBGR(Appearance::relatingMissingCode);
    // Only the source column of record 2 (row 1) gets the missing-code colour; its other columns
    // keep the even-row colour, and row 2, record 3, the odd-row colour.
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), missing) << "record 2, empty text";
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), ColorFromBGR(Appearance::relatingEvenRow));
    EXPECT_EQ(model->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), ColorFromBGR(Appearance::relatingOddRow));
}

// recNo decides odd or even; sourceColumn, empty and selected describe the cell; background is the
// expected colour as a TColor and bold the expected weight.
struct CellStyleCase
{
    const char *name;
    int recNo;
    bool sourceColumn, empty, selected;
    TColor background;
    bool bold;
};

// Selection makes every cell bold but changes the background only outside the source column. The
// missing-code colour applies only to an empty source column, even when selected; an empty source
// in another column keeps the row colour.
const CellStyleCase kCellStyleCases[] = {
    {"odd row", 1, false, false, false, 0xCEDFDF, false},
    {"even row", 2, true, false, false, 0xF7F9F9, false},
    {"empty source", 2, true, true, false, 0x8080FF, false},
    {"empty source elsewhere", 3, false, true, false, 0xCEDFDF, false},
    {"selected", 3, false, false, true, 0x64B1FF, true},
    {"selected source", 3, true, false, true, 0xCEDFDF, true},
    {"selected empty source", 4, true, true, true, 0x8080FF, true},
};

class TfrmRelacionaFONTESTNCellTest : public ::testing::TestWithParam<CellStyleCase>
{
};

TEST_P(TfrmRelacionaFONTESTNCellTest, AnEmptySourceIsMarkedInItsColumn)
{
    const CellStyleCase &c = GetParam();
    const DataSetGrid::CellStyle style = TfrmRelacionaFONTESTN::cellStyle(c.recNo, c.sourceColumn, c.empty, c.selected);
    EXPECT_EQ(style.background, ColorFromBGR(c.background));
    // The text is black in every case, selected or not.
    EXPECT_EQ(style.text, QColor(Qt::black));
    EXPECT_EQ(style.bold, c.bold);
}

INSTANTIATE_TEST_SUITE_P(, TfrmRelacionaFONTESTNCellTest, ::testing::ValuesIn(kCellStyleCases), NameOfCase());
}
