/*
 * Tests the TFrmFonteSTN search dialog. It checks the static whereFor builder against a table of
 * code-mask and description inputs, what the grid lists after opening and after each search, and
 * how the code field lays out its digits. It also checks the exec result and current record for
 * each way of answering, and the input mask and red marking for each exercise year. The fixture
 * owns a FonteSTNFixture and the dialog; open() rebuilds both for a year, and the helpers read the
 * grid model, with the code in column 0 and the red marking in column 1's background. cellStyle is
 * tested on its own, with no dialog.
 */
#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "components/Appearance.h"
#include "components/WidgetTag.h"
#include "data/GeneralRoutines.h"
#include "siops/common/TitleBand.h"
#include "siops/relate/TFrmFonteSTN.h"
#include "siops/support/FonteSTNFixture.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"
#include "support/RecordingMessageService.h"

namespace {

// The background cellStyle gives a rejected code; red() compares column 1 against it.
const QColor kRed = ColorFromBGR(Appearance::lookupInvalidRow);

class TFrmFonteSTNTest : public ::testing::Test
{
protected:
    // The default year 2019 is the exercise whose rejected code is 1.550.0000. Messages are
    // cleared after openModule, so only what the dialog shows is recorded.
    void open(int year = 2019)
    {
        // The dialog goes before the fixture, so it never outlives the module data it reads.
        dialog.reset();
        fixture.reset();
        fixture = std::make_unique<FonteSTNFixture>(year);
        fixture->openModule();
        RecordingMessageService::current().clear();
        dialog = std::make_unique<TFrmFonteSTN>();
        dialog->show();
    }
    // Same order as open(): the dialog first, then the fixture.
    void TearDown() override
    {
        dialog.reset();
        fixture.reset();
    }

    // Fetched on each call, so it always follows the dialog currently open.
    QAbstractItemModel *model() const { return dialog->gridpesquisa()->model(); }
    QStringList listed() const
    {
        QStringList codes;
        for (int row = 0; row < model()->rowCount(); ++row)
            codes << model()->index(row, 0).data().toString();
        return codes;
    }
    // A row drawn as selected takes the selection background instead of red (see
    // SelectionWinsOverTheRedMarking), so callers move the current record off the rows they
    // inspect.
    QStringList red() const
    {
        QStringList codes;
        for (int row = 0; row < model()->rowCount(); ++row)
            if (model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>() == kRed)
                codes << model()->index(row, 0).data().toString();
        return codes;
    }
    // The code is typed with keyClicks after focusing, so the input mask places each digit as it
    // would for a user; the description is set directly. An empty QString leaves a field blank.
    void search(const QString &code, const QString &description)
    {
        dialog->editcodigo->clear();
        dialog->editcodigo->setFocus();
        QTest::keyClicks(dialog->editcodigo, code);
        dialog->Editnome->setText(description);
        dialog->Btnlocaliza->click();
    }

    std::unique_ptr<FonteSTNFixture> fixture;
    std::unique_ptr<TFrmFonteSTN> dialog;
};

// code is the field's display text, mask blanks included; where is the expected clause, empty when
// neither field filters anything.
struct WhereCase
{
    const char *name;
    QString code;
    QString description;
    QString where;
};

// Each blank of the code becomes '_' and a '%' is appended: "1.2  .    " gives '1.2__.____%'. The
// description is split on ';': the first part is an upper-cased prefix and later parts match
// anywhere, ORed with the whole text as typed. A quote is doubled, and the two conditions are
// joined with AND.
const WhereCase kTFrmFonteSTNWhereCaseCases[] = {
    {"both empty", QStringLiteral(" .   .    "), QString(), QString()},
    {"both empty, short mask", QStringLiteral(" .   "), QStringLiteral("  "), QString()},
    {"two digits", QStringLiteral("1.2  .    "), QString(), QStringLiteral(" WHERE FONTE_STN like '1.2__.____%' ")},
    {"short mask", QStringLiteral("2.41 "), QString(), QStringLiteral(" WHERE FONTE_STN like '2.41_%' ")},
    {"description", QStringLiteral(" .   .    "), QStringLiteral("saude;sus"),
     QStringLiteral(" WHERE ( (Upper(NOME) like 'SAUDE%') AND  (Upper(NOME) like '%SUS%') OR UPPER(NOME) LIKE "
                    "'%saude;sus%')")},
    {"apostrophe", QStringLiteral(" .   .    "), QStringLiteral("D'AGUA"),
     QStringLiteral(" WHERE ( (Upper(NOME) like 'D''AGUA%') OR UPPER(NOME) LIKE '%D''AGUA%')")},
    {"both", QStringLiteral("1.   .    "), QStringLiteral("SUS"),
     QStringLiteral(
         " WHERE FONTE_STN like '1.___.____%'  AND ( (Upper(NOME) like 'SUS%') OR UPPER(NOME) LIKE '%SUS%')")},
};

class TFrmFonteSTNWhereCaseTest : public ::testing::TestWithParam<WhereCase>
{
};

TEST_P(TFrmFonteSTNWhereCaseTest, ConditionsOfTheSearchFields)
{
    const WhereCase &c = GetParam();
    EXPECT_EQ(TFrmFonteSTN::whereFor(c.code, c.description), c.where);
}

// Empty prefix; NameOfCase() supplies each case's test name.
INSTANTIATE_TEST_SUITE_P(, TFrmFonteSTNWhereCaseTest, ::testing::ValuesIn(kTFrmFonteSTNWhereCaseCases), NameOfCase());

// Six codes are listed; 1.970.0000 exists in the data but is never shown.
TEST_F(TFrmFonteSTNTest, ShowingListsTheTableWithoutTheExtinctCodes)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), VersaoExe());
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("1.001.0000"), QStringLiteral("1.211.0000"), QStringLiteral("1.214.0000"),
                           QStringLiteral("1.290.0000"), QStringLiteral("1.550.0000"), QStringLiteral("2.410.0213")}));
    EXPECT_EQ(dialog->editcodigo->inputMask(), QStringLiteral("0.000.0000"));
    EXPECT_EQ(tagOf(dialog->gridpesquisa()), kSkipTag);
    EXPECT_EQ(dialog->pTitulo->caption()->text(), QStringLiteral("   PESQUISA TABELA DE FONTE DE RECURSO STN"));
    EXPECT_EQ(
        dialog->Editnome->toolTip(),
        QStringLiteral("Para pesquisar a palavra em qualquer lugar do texto \ndigite  a tecla \";\" (ponto e virgula) "
                       "antes da palavra a ser pesquisada."));

    // Searching with both fields empty lists the same, and still never the "970" codes.
    search(QString(), QString());
    EXPECT_EQ(listed().size(), 6);
    EXPECT_FALSE(listed().contains(QStringLiteral("1.970.0000")));
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}

TEST_F(TFrmFonteSTNTest, SearchByCodePatternAndByDescription)
{
    open();
    // Digits fill the mask from the left: "12" becomes "1.2  .    ", and Return in the code field
    // runs the search for the codes that start with 1.2.
    QTest::keyClicks(dialog->editcodigo, QStringLiteral("12"));
    EXPECT_EQ(dialog->editcodigo->displayText(), QStringLiteral("1.2  .    "));
    QTest::keyClick(dialog->editcodigo, Qt::Key_Return);
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("1.211.0000"), QStringLiteral("1.214.0000"), QStringLiteral("1.290.0000")}));

    search(QString(), QStringLiteral("D'AGUA"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1.290.0000")});
    // Typed in lower case, it still matches because the prefix part is upper-cased.
    search(QString(), QStringLiteral("outros"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1.290.0000")}) << "the typed part is upper-cased as a prefix";

    // Enter in the description field searches too.
    dialog->editcodigo->clear();
    // The leading ';' leaves an empty prefix, so only the anywhere match on SUS applies.
    dialog->Editnome->setText(QStringLiteral(";sus"));
    QTest::keyClick(dialog->Editnome, Qt::Key_Enter);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1.214.0000")});

    // Code and description are ANDed; no row starts with 2 and matches SUS.
    search(QStringLiteral("2"), QStringLiteral("sus"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}

TEST_F(TFrmFonteSTNTest, LeavingTheCodeFieldLaysItsDigitsFromTheLeft)
{
    open();
    dialog->editcodigo->setFocus();
    // Position 6 is the first digit after the second dot, so typing 3 there leaves the middle
    // group blank: "1.   .3   ".
    QTest::keyClick(dialog->editcodigo, Qt::Key_1);
    dialog->editcodigo->setCursorPosition(6);
    QTest::keyClick(dialog->editcodigo, Qt::Key_3);
    EXPECT_EQ(dialog->editcodigo->displayText(), QStringLiteral("1.   .3   "));
    dialog->Editnome->setFocus();
    // The signal is emitted explicitly so the handler runs; it moves the digits left, giving "1.3
    // .    ".
    emit dialog->editcodigo->editingFinished();
    EXPECT_EQ(dialog->editcodigo->displayText(), QStringLiteral("1.3  .    "));
}

// answer runs inside exec; result is exec's expected return value and current the FONTE_STN of the
// dataset's current record afterwards.
struct AnswerCase
{
    const char *name;
    std::function<void(TFrmFonteSTN &)> answer;
    int result;
    QString current;
};

const AnswerCase kTFrmFonteSTNAnswerCases[] = {
    {"double click",
     [](TFrmFonteSTN &d) {
         QTableView *grid = d.gridpesquisa();
         // Row 2 is 1.214.0000 in list order; the single click makes it current and the double
         // click then accepts.
         const QPoint at = grid->visualRect(grid->model()->index(2, 1)).center();
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
     },
     QDialog::Accepted, QStringLiteral("1.214.0000")},
    {"Confirmar", [](TFrmFonteSTN &d) { d.btnConfirm->click(); }, QDialog::Accepted, QStringLiteral("1.001.0000")},
    {"Cancelar", [](TFrmFonteSTN &d) { d.btnCancel->click(); }, QDialog::Rejected, QStringLiteral("1.001.0000")},
    {"Esc", [](TFrmFonteSTN &d) { QTest::keyClick(d.gridpesquisa(), Qt::Key_Escape); }, QDialog::Rejected,
     QStringLiteral("1.001.0000")},
};

class TFrmFonteSTNAnswerTest : public TFrmFonteSTNTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(TFrmFonteSTNAnswerTest, ConfirmAndCancel)
{
    open();
    // exec shows the dialog modally itself, so it is hidden first.
    dialog->hide();

    const AnswerCase &c = GetParam();
    // A zero-delay timer queues the answer so it runs inside exec's event loop; without it exec
    // would block the test.
    QTimer::singleShot(0, dialog.get(), [&] { c.answer(*dialog); });
    EXPECT_EQ(dialog->exec(), c.result);
    EXPECT_EQ(dialog->CDSFonteSTN.FieldByName(QStringLiteral("FONTE_STN")).AsString(), c.current);
}

INSTANTIATE_TEST_SUITE_P(, TFrmFonteSTNAnswerTest, ::testing::ValuesIn(kTFrmFonteSTNAnswerCases), NameOfCase());

// year selects the fixture's exercise, mask the expected input mask, and red the codes expected on
// a red background.
struct YearCase
{
    int year;
    QString mask;
    QStringList red;
};

// In 2018 the mask is the short "0.000" and nothing is red; 2019 rejects 1.550.0000, and 2020
// rejects 2.410.0213.
const YearCase kTFrmFonteSTNYearCases[] = {
    {2018, QStringLiteral("0.000"), {}},
    {2019, QStringLiteral("0.000.0000"), {QStringLiteral("1.550.0000")}},
    {2020, QStringLiteral("0.000.0000"), {QStringLiteral("2.410.0213")}},
};

class TFrmFonteSTNYearTest : public TFrmFonteSTNTest, public ::testing::WithParamInterface<YearCase>
{
};

TEST_P(TFrmFonteSTNYearTest, CodesTheExerciseRejectsShowWhiteOnRed)
{
    const YearCase &c = GetParam();
    open(c.year);
    EXPECT_EQ(dialog->editcodigo->inputMask(), c.mask);
    // Away from the rows looked at: the selected one is drawn as such.
    dialog->CDSFonteSTN.Locate(QStringLiteral("FONTE_STN"), QStringLiteral("1.211.0000"));
    EXPECT_EQ(red(), c.red);
    // The text of 1.550.0000 is white only in 2019, when that row is red; otherwise it is black.
    const int row = listed().indexOf(QStringLiteral("1.550.0000"));
    const bool redRow = c.year == 2019;
    EXPECT_EQ(model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>(),
              redRow ? QColor(Qt::white) : QColor(Qt::black));
    dialog.reset();
}

INSTANTIATE_TEST_SUITE_P(, TFrmFonteSTNYearTest, ::testing::ValuesIn(kTFrmFonteSTNYearCases),
                         [](const auto &info) { return "In" + std::to_string(info.param.year); });

TEST(TFrmFonteSTNStyleTest, SelectionWinsOverTheRedMarking)
{
    // Arguments: record number, whether the code is accepted, and whether the row is selected. Odd
    // and even record numbers alternate the background, a rejected code gets red with white text,
    // and selection overrides the red with black text.
    const DataSetGrid::CellStyle odd = TFrmFonteSTN::cellStyle(1, true, false);
    const DataSetGrid::CellStyle even = TFrmFonteSTN::cellStyle(2, true, false);
    const DataSetGrid::CellStyle invalid = TFrmFonteSTN::cellStyle(2, false, false);
    const DataSetGrid::CellStyle selected = TFrmFonteSTN::cellStyle(3, false, true);
    EXPECT_EQ(odd.background, ColorFromBGR(0xE6EFEF));
    EXPECT_EQ(even.background, ColorFromBGR(0xEFF7F7));
    EXPECT_EQ(invalid.background, QColor(255, 0, 0));
    EXPECT_EQ(invalid.text, QColor(Qt::white));
    EXPECT_EQ(selected.background, ColorFromBGR(0x9CDEF7));
    EXPECT_EQ(selected.text, QColor(Qt::black));
}

}
