/*
 * GUI tests of the TFLista picker. The picker loads the list named by Arquivo into cdsDados and
 * shows it in a grid in code order. Each keystroke in edCodigo narrows the list to a code prefix,
 * and Enter or the search button runs a case-insensitive text search from edPesquisa. The picker
 * then closes with the current row chosen, or cancels. Each test gets a fresh picker over a list
 * written by CodeListInstallation and an empty RecordingMessageService, so every message the
 * picker shows is checked through shown(). Parameterized suites cover searches, double clicks on
 * title and codable rows, Escape, cell colours and unreadable files.
 */
#include <memory>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "siops/support/CodeListTestSupport.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/relate/TFLista.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"

namespace {

const QString kTitleRefused = QStringLiteral("A Conta Relacionada Não Pode Ser Título!");

class TFListaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder is reached through current() and shared across tests, so it is cleared
        // before each picker is made and again after.
        RecordingMessageService::current().clear();
        picker = std::make_unique<TFLista>();
        // The default list is SiopsCodeList::Revenue2018. Row counts below, such as 34 for the
        // whole list and 30 for prefix 1, come from it.
        picker->Arquivo = installation.path(SiopsCodeList::Revenue2018);
    }
    void TearDown() override { RecordingMessageService::current().clear(); }

    void showPicker()
    {
        picker->show();
        picker->activateWindow();
        // Key clicks reach the focused widget of the active window, so the test stops here unless
        // the picker becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get()));
    }
    QTableView *grid() const { return picker->DBGrid1(); }
    int shownRows() const { return grid()->model()->rowCount(); }
    QString shownCode(int row) const { return grid()->model()->index(row, 0).data().toString(); }
    // Reads the current record of cdsDados, so each check also proves the dataset's cursor follows
    // the grid's current row.
    QString currentCode() { return picker->cdsDados().FieldByName(QStringLiteral("CODIGO")).AsString(); }
    QStringList shownCodes() const
    {
        QStringList list;
        for (int row = 0; row < shownRows(); ++row)
            list << shownCode(row);
        return list;
    }
    QPoint cellCentre(int row, int column) const
    {
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }
    void doubleClickRow(int row)
    {
        const QPoint at = cellCentre(row, 0);
        // The single click makes the row current before the double click acts on it.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    }
    const std::vector<MessageRequest> &shown() const { return RecordingMessageService::current().shown(); }

    CodeListInstallation installation;
    std::unique_ptr<TFLista> picker;
};

} // namespace

TEST_F(TFListaTest, ShowsTheWholeListInCodeOrderOnTheFirstRow)
{
    installation.write2018(QStringLiteral("UNSORTED.XML"),
                           {{"3", "Terceiro", "#3", "R"}, {"1", "Primeiro", "N", ""}, {"2", "Segundo", "#2", "R"}});
    picker->Arquivo = installation.path(QStringLiteral("UNSORTED.XML"));
    showPicker();
    // The list was written as 3, 1, 2 but is shown in code order.
    EXPECT_EQ(shownCodes(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(grid()->model()->index(1, 1).data().toString(), QStringLiteral("Segundo"));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("LISTA"));
    EXPECT_TRUE(shown().empty());
}

TEST_F(TFListaTest, EachKeystrokeInTheCodeNarrowsOrWidensTheList)
{
    showPicker();
    QLineEdit *code = picker->edCodigo();
    struct Step
    {
        const char *name;
        std::function<void()> act;
        const char *text;
        int rows;
        const char *first;
    };
    // Steps run in order on one field, each starting from the text the previous step left. A
    // letter is ignored, backspace searches again on the shorter prefix, a prefix with no match
    // leaves no current record, and thirteen typed digits are cut to ten.
    const Step steps[] = {
        {"1", [&] { QTest::keyClick(code, Qt::Key_1); }, "1", 30, "1000000000"},
        {"17", [&] { QTest::keyClick(code, Qt::Key_7); }, "17", 13, "1700000000"},
        {"172", [&] { QTest::keyClick(code, Qt::Key_2); }, "172", 12, "1721000000"},
        {"1721", [&] { QTest::keyClick(code, Qt::Key_1); }, "1721", 6, "1721000000"},
        {"a letter is refused", [&] { QTest::keyClick(code, Qt::Key_A); }, "1721", 6, "1721000000"},
        {"backspace widens", [&] { QTest::keyClick(code, Qt::Key_Backspace); }, "172", 12, "1721000000"},
        {"no prefix matches", [&] { QTest::keyClicks(code, "9"); }, "1729", 0, ""},
        {"cleared shows all", [&] { code->clear(); }, "", 34, "1000000000"},
        {"at most ten digits", [&] { QTest::keyClicks(code, "1721010200999"); }, "1721010200", 1, "1721010200"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(code->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(shownRows(), s.rows);
        EXPECT_EQ(currentCode(), QString::fromLatin1(s.first));
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(TFListaTest, CodeSetByTheCallerBeforeShowingStillNarrowsTheList)
{
    picker->edCodigo()->setText(QStringLiteral("1722"));
    EXPECT_EQ(shownRows(), 4); // the search ran at once
    showPicker();
    // Four codes begin with 1722, and once shown the first of them is current.
    EXPECT_EQ(shownCodes(), (QStringList{"1722000000", "1722010100", "1722010200", "1722330000"}));
    EXPECT_EQ(currentCode(), QStringLiteral("1722000000"));
}

namespace {

struct SearchCase
{
    const char *name;
    const char *code;
    const char *description;
    QStringList expected;
};

// Each case fills both fields and presses Enter in the description field. Given together, code and
// text must both match, so 1722 with sus gives only 1722330000.
const SearchCase kTFListaSearchCases[] = {
    {"lower case finds upper case", "", "transferências de capital", {"2400000000"}},
    {"anywhere in the text", "", "sus - uni", {"1721380000", "1721390000"}},
    {"code and description together", "1722", "sus", {"1722330000"}},
    {"code and description, none", "1721", "ipva", {}},
    {"an apostrophe is only text", "", "d'água", {}},
    {"nothing typed", "", "", {}},
};

class TFListaSearchTest : public TFListaTest, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(TFListaSearchTest, DescriptionSearchMatchesAnywhereWithoutRegardToCase)
{
    showPicker();

    const SearchCase &c = GetParam();
    picker->edCodigo()->setText(QString::fromLatin1(c.code));
    picker->edPesquisa()->setText(QString::fromUtf8(c.description));
    QTest::keyClick(picker->edPesquisa(), Qt::Key_Return);
    // With both fields empty the whole list of 34 rows shows, so the expected list of that case
    // goes unused.
    if (QString::fromLatin1(c.name) == QStringLiteral("nothing typed"))
        EXPECT_EQ(shownRows(), 34);
    else
        EXPECT_EQ(shownCodes(), c.expected);
    EXPECT_TRUE(picker->isVisible()); // Enter searches, it never closes the picker
    EXPECT_TRUE(shown().empty());
}

INSTANTIATE_TEST_SUITE_P(, TFListaSearchTest, ::testing::ValuesIn(kTFListaSearchCases), NameOfCase());

} // namespace

TEST_F(TFListaTest, TheSearchButtonSearchesLikeEnter)
{
    showPicker();

    picker->edPesquisa()->setText(QStringLiteral("icms"));
    // The code field is cleared so that only the description narrows the list.
    picker->edCodigo()->clear();
    QTest::mouseClick(picker->BitPesquisar(), Qt::LeftButton);
    EXPECT_EQ(shownCodes(), (QStringList{"1721360000", "1722010100"}));
    EXPECT_TRUE(shown().empty());
}

TEST_F(TFListaTest, SearchReadsTheFileAgainWhenItChanged)
{
    installation.write2018(QStringLiteral("LIVE.XML"), {{"10", "Dez", "#1", "R"}, {"11", "Onze", "#2", "R"}});
    picker->Arquivo = installation.path(QStringLiteral("LIVE.XML"));
    showPicker();
    QTest::keyClick(picker->edCodigo(), Qt::Key_1);
    EXPECT_EQ(shownCodes(), (QStringList{"10", "11"}));

    // The file is rewritten after the first search; the search run by backspace shows only the new
    // row, not the rows read before.
    installation.write2018(QStringLiteral("LIVE.XML"), {{"12", "Doze, uma lista mais longa", "#3", "R"}});
    QTest::keyClick(picker->edCodigo(), Qt::Key_Backspace);
    EXPECT_EQ(shownCodes(), (QStringList{"12"}));
}

namespace {

struct DoubleClickCase
{
    const char *name;
    const char *file;
    int row;
    bool accepted;
    const char *code;
    const char *tag;
};

// Only rows marked N are refused; a row with an empty marker is accepted like a codable one.
// OLDER.XML is written with writeOlder, and its N row is refused too.
const DoubleClickCase kTFListaDoubleClickCases[] = {
    {"title row", "KINDS.XML", 0, false, "1", ""},
    {"row without marker", "KINDS.XML", 1, true, "2", ""},
    {"codable row", "KINDS.XML", 2, true, "3", "R"},
    {"older list, title by CHAVE", "OLDER.XML", 0, false, "4900000000", ""},
    {"older list, codable row", "OLDER.XML", 1, true, "4917280100", "R"},
};

class TFListaDoubleClickTest : public TFListaTest, public ::testing::WithParamInterface<DoubleClickCase>
{
};

TEST_P(TFListaDoubleClickTest, DoubleClickRefusesOnlyRowsMarkedN)
{
    installation.write2018(QStringLiteral("KINDS.XML"),
                           {{"1", "Título", "N", ""}, {"2", "Sem marca", "", ""}, {"3", "Codificável", "#3", "R"}});
    installation.writeOlder(QStringLiteral("OLDER.XML"),
                            {{"4900000000", "DEDUÇÕES", "N", ""}, {"4917280100", "Dedução do FPM", "#7", "R"}});

    const DoubleClickCase &c = GetParam();
    RecordingMessageService::current().clear();
    // A fresh picker is made for each case, after both files exist, because each case opens a
    // different file.
    picker = std::make_unique<TFLista>();
    picker->Arquivo = installation.path(QString::fromLatin1(c.file));
    showPicker();
    doubleClickRow(c.row);
    // On refusal the picker stays open with one information message; either way the clicked row
    // stays current with its CODIGO and TAG.
    EXPECT_EQ(picker->result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(picker->isVisible(), !c.accepted);
    EXPECT_EQ(grid()->currentIndex().row(), c.row);
    EXPECT_EQ(currentCode(), QString::fromLatin1(c.code));
    EXPECT_EQ(picker->cdsDados().FieldByName(QStringLiteral("TAG")).AsString(), QString::fromLatin1(c.tag));
    if (c.accepted) {
        EXPECT_TRUE(shown().empty());
    } else {
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(shown()[0].text, kTitleRefused);
        EXPECT_EQ(shown()[0].icon, MessageIcon::Information);
    }
}

INSTANTIATE_TEST_SUITE_P(, TFListaDoubleClickTest, ::testing::ValuesIn(kTFListaDoubleClickCases), NameOfCase());

} // namespace

TEST_F(TFListaTest, KeysOfTheSearchFieldsAndTheGrid)
{
    showPicker();
    picker->edCodigo()->setFocus();
    // Down in either search field moves focus into the grid.
    QTest::keyClick(picker->edCodigo(), Qt::Key_Down);
    EXPECT_TRUE(grid()->hasFocus());

    picker->edPesquisa()->setFocus();
    QTest::keyClick(picker->edPesquisa(), Qt::Key_Down);
    EXPECT_TRUE(grid()->hasFocus());
    QTest::keyClick(grid(), Qt::Key_Down);
    // Two Downs from the first row reach the third, 1112000000.
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(currentCode(), QStringLiteral("1112000000"));
    // Enter chooses whatever row is current, a title too.
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(currentCode(), QStringLiteral("1112000000"));
    EXPECT_TRUE(shown().empty());
}

namespace {

class TFListaEscapeTest : public TFListaTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TFListaEscapeTest, EscapeInTheGridOrTheCodeFieldCancels)
{
    QWidget *where = GetParam() ? static_cast<QWidget *>(grid()) : static_cast<QWidget *>(picker->edCodigo());
    picker->setResult(QDialog::Accepted); // as after an earlier choice
    showPicker();
    where->setFocus();
    QTest::keyClick(where, Qt::Key_Escape);
    EXPECT_EQ(picker->result(), QDialog::Rejected);
    EXPECT_FALSE(picker->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, TFListaEscapeTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "InTheGrid" : "InTheCodeField"; });

} // namespace

TEST_F(TFListaTest, ModalChoiceLeavesTheChosenRowCurrent)
{
    picker->edCodigo()->setText(QStringLiteral("1724"));
    // A zero-delay single shot runs once exec's event loop is running; Down moves from the first
    // 1724 row to the next, 1724010000, and OK then chooses it.
    QTimer::singleShot(0, picker.get(), [this] {
        QTest::keyClick(grid(), Qt::Key_Down);
        QTest::mouseClick(picker->btnOK(), Qt::LeftButton);
    });
    EXPECT_EQ(picker->exec(), QDialog::Accepted);
    EXPECT_EQ(currentCode(), QStringLiteral("1724010000"));
    EXPECT_EQ(picker->cdsDados().FieldByName(QStringLiteral("TAG")).AsString(), QStringLiteral("R"));

    // The same picker opens again, and this time Cancel gives Rejected.
    QTimer::singleShot(0, picker.get(), [this] { QTest::mouseClick(picker->btncancelar(), Qt::LeftButton); });
    EXPECT_EQ(picker->exec(), QDialog::Rejected);
}

TEST_F(TFListaTest, CellsArePaintedByRowKindNumberAndSelection)
{
    showPicker();
    grid()->setCurrentIndex(grid()->model()->index(4, 0)); // "1112043400", codable
    EXPECT_EQ(currentCode(), QStringLiteral("1112043400"));
    const QImage image = grid()->viewport()->grab().toImage();
    auto background = [&](int row, int column) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        // The pixel is taken three in from the right and two up from the bottom of the cell, away
        // from its text, so it shows the background.
        return QColor(image.pixel(cell.right() - 3, cell.bottom() - 2));
    };
    struct Case
    {
        const char *name;
        int row;
        QColor expected;
    };
    // Title rows have one colour whatever their number. Codable rows alternate by record number,
    // one colour for even and one for odd. The selected row takes the selection colour, and every
    // case is checked in both columns.
    const Case cases[] = {
        {"title row", 0, QColor(0x6A, 0xB5, 0xB5)},
        {"title row, even number", 1, QColor(0x6A, 0xB5, 0xB5)},
        {"codable row, number 4 (even)", 3, QColor(0xF9, 0xF9, 0xF7)},
        {"selected codable row", 4, QColor(0xFF, 0xB6, 0x6C)},
        {"codable row, number 6 (even)", 5, QColor(0xF9, 0xF9, 0xF7)},
        {"codable row, number 7 (odd)", 6, QColor(0xDA, 0xDA, 0xC5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(background(c.row, 0).name(), c.expected.name());
        EXPECT_EQ(background(c.row, 1).name(), c.expected.name());
    }
    // A selected title row takes the selection colour too, read here in the description column.
    grid()->setCurrentIndex(grid()->model()->index(0, 0));
    const QImage selectedTitle = grid()->viewport()->grab().toImage();
    const QRect titleCell = grid()->visualRect(grid()->model()->index(0, 1));
    EXPECT_EQ(QColor(selectedTitle.pixel(titleCell.right() - 3, titleCell.bottom() - 2)).name(),
              QColor(0xFF, 0xB6, 0x6C).name());
}

namespace {

struct CellStyleCase
{
    const char *name;
    int recNo;
    const char *marker;
    bool selected;
    QColor background;
    bool bold;
};

// cellStyle takes the record number, the marker and the selection. Marker N or an empty marker
// gives the title colour; selection overrides marker and number; bold is set only on a selected
// row whose marker is N or empty.
const CellStyleCase kTFListaCellStyleCases[] = {
    {"odd codable", 1, "#1", false, QColor(0xDA, 0xDA, 0xC5), false},
    {"even codable", 2, "#2", false, QColor(0xF9, 0xF9, 0xF7), false},
    {"title N", 3, "N", false, QColor(0x6A, 0xB5, 0xB5), false},
    {"title without marker", 4, "", false, QColor(0x6A, 0xB5, 0xB5), false},
    {"selected codable", 5, "#5", true, QColor(0xFF, 0xB6, 0x6C), false},
    {"selected title", 6, "N", true, QColor(0xFF, 0xB6, 0x6C), true},
    {"selected row without marker", 7, "", true, QColor(0xFF, 0xB6, 0x6C), true},
};

class TFListaCellStyleTest : public ::testing::TestWithParam<CellStyleCase>
{
};

TEST_P(TFListaCellStyleTest, SelectedTitleIsBoldAndTextStaysBlack)
{
    const CellStyleCase &c = GetParam();
    const auto style = TFLista::cellStyle(c.recNo, QString::fromLatin1(c.marker), c.selected);
    EXPECT_EQ(style.background.name(), c.background.name());
    EXPECT_EQ(style.text, QColor(Qt::black));
    EXPECT_EQ(style.bold, c.bold);
}

INSTANTIATE_TEST_SUITE_P(, TFListaCellStyleTest, ::testing::ValuesIn(kTFListaCellStyleCases), NameOfCase());

} // namespace

TEST_F(TFListaTest, MissingListIsToldAndOkGivesAnEmptyPick)
{
    // The missing-list message uses the application name as its caption; Revenue2016 was never
    // written to the installation, so the file is missing.
    QCoreApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SIOPS"));
    picker->Arquivo = installation.path(SiopsCodeList::Revenue2016);
    showPicker();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].caption, QStringLiteral("Gerador de Arquivos - SIOPS"));
    EXPECT_EQ(shown()[0].text, QStringLiteral("Quadrel está desatualizado! Atualize o Modulo \"Quadrel\"!\r"
                                              "O seguinte erro ocorreu: Arquivo XML não Encontrado"));
    EXPECT_EQ(shownRows(), 0);
    // OK still accepts over the empty list and leaves CODIGO and TAG empty.
    QTest::mouseClick(picker->btnOK(), Qt::LeftButton);
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(currentCode(), QString());
    EXPECT_EQ(picker->cdsDados().FieldByName(QStringLiteral("TAG")).AsString(), QString());
}

TEST_F(TFListaTest, DamagedListIsToldByName)
{
    // A packet tag that is never closed makes the file unreadable.
    installation.writeText(QStringLiteral("DAMAGED.XML"), "<DATAPACKET>");
    picker->Arquivo = installation.path(QStringLiteral("DAMAGED.XML"));
    showPicker();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(shown()[0].text.contains(QStringLiteral("DAMAGED.XML"))) << shown()[0].text.toStdString();
    EXPECT_EQ(shownRows(), 0);
}

TEST_F(TFListaTest, HelpButtonTellsHowToUpdateTheLists)
{
    showPicker();
    QTest::mouseClick(picker->spHelp(), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(shown()[0].text, QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\r"
                                              "Arquivos Auxiliares (Quadrel)\r\rInstale o Aplicativo "));
    EXPECT_EQ(shown()[0].icon, MessageIcon::Information);
    // The help message is owned by the picker, which stays open.
    EXPECT_EQ(shown()[0].owner, picker.get());
    EXPECT_TRUE(picker->isVisible());
}

namespace {

struct UnreadableCase
{
    const char *name;
    QString file;
};

std::vector<UnreadableCase> unreadableCases()
{
    return {
        {"missing", SiopsCodeList::Revenue2016},
        {"damaged", QStringLiteral("DAMAGED.XML")},
    };
}

class TFListaUnreadableTest : public TFListaTest, public ::testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(TFListaUnreadableTest, MissingOrDamagedListIsToldOncePerOpening)
{
    installation.writeText(QStringLiteral("DAMAGED.XML"), "<DATAPACKET>");
    const UnreadableCase &c = GetParam();
    RecordingMessageService::current().clear();
    picker = std::make_unique<TFLista>();
    picker->Arquivo = installation.path(c.file);
    picker->edCodigo()->setText(QStringLiteral("1")); // a caller's prefix searches before the window shows
    showPicker();
    // Typing, backspace and Enter each search again, yet the failure is told only once for this
    // opening.
    QTest::keyClicks(picker->edCodigo(), "7213");
    QTest::keyClick(picker->edCodigo(), Qt::Key_Backspace);
    QTest::keyClick(picker->edPesquisa(), Qt::Key_Return);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(shownRows(), 0);

    // The next opening tells it again.
    picker->btncancelar()->click();
    EXPECT_EQ(shown().size(), 1u);
    // Opening it again with exec tells the failure a second time.
    QTimer::singleShot(0, picker.get(), [this] { picker->btncancelar()->click(); });
    picker->exec();
    EXPECT_EQ(shown().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(, TFListaUnreadableTest, ::testing::ValuesIn(unreadableCases()), NameOfCase());

} // namespace
