/*
 * Tests the entity lookup dialog over a 2019 database with one client row and, unless withEntities
 * is cleared, two TABEMPRESA rows. The grid lists entities by name, so "Fundo Municipal de Saúde"
 * (2) comes before "Prefeitura Municipal" (1). Enter, a double click or OK accepts and leaves the
 * chosen row current in cdsLocEmpresa, and Esc rejects. SetUp builds the data module only after
 * the rows are inserted.
 */
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "dataset/Field.h"
#include "db/Query.h"
#include "siops/common/TFrmPesquisaEmpresa.h"
#include "support/TestInstallation.h"

namespace {

class PesquisaEmpresaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        install.writeLocalIni(QStringLiteral("2019"));
        const QString path = install.addYearDatabase(2019);
        db::Connection c;
        c.setDatabase(path);
        db::Query q(c);
        q.setSql(QStringLiteral("INSERT INTO CADCLI (EST, MEXER) VALUES ('GO', 2019)"));
        q.execute();
        // Because withEntities is checked inside the loop, clearing it breaks out before the first
        // entity is inserted.
        for (const char *row : {"(1, 'Prefeitura Municipal', '001')", "(2, 'Fundo Municipal de Saúde', '002')"}) {
            if (!withEntities)
                break;
            q.setSql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES ")
                     + QString::fromUtf8(row));
            q.execute();
        }
        module = std::make_unique<Tdm>();
    }

    // Reads a field of cdsLocEmpresa's current row, which is where an accepted choice is left.
    QString chosen(TFrmPesquisaEmpresa &lookup, const char *field)
    {
        return lookup.cdsLocEmpresa.FieldByName(QString::fromLatin1(field)).AsString();
    }

    bool withEntities = true;
    TestInstallation install;
    std::unique_ptr<Tdm> module;
};

TEST_F(PesquisaEmpresaTest, ListsByNameAndEnterChoosesTheCurrentRow)
{
    TFrmPesquisaEmpresa lookup;
    lookup.show();
    EXPECT_EQ(FrmPesquisaEmpresa, &lookup);
    ASSERT_EQ(lookup.gridpesquisa()->model()->rowCount(), 2);
    EXPECT_EQ(lookup.gridpesquisa()->model()->index(0, 1).data().toString(),
              QStringLiteral("Fundo Municipal de Saúde"));

    // In name order, row 1 is "Prefeitura Municipal", so Enter must yield EMPRESA 1.
    lookup.gridpesquisa()->selectRow(1);
    QTest::keyClick(&lookup, Qt::Key_Return);
    EXPECT_EQ(lookup.result(), QDialog::Accepted);
    EXPECT_EQ(chosen(lookup, "EMPRESA"), QStringLiteral("1"));
    EXPECT_EQ(chosen(lookup, "NOME"), QStringLiteral("Prefeitura Municipal"));
}

TEST_F(PesquisaEmpresaTest, DoubleClickChoosesAndEscCancels)
{
    TFrmPesquisaEmpresa lookup;
    lookup.show();
    QTableView *grid = lookup.gridpesquisa();
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    // The single click makes row 0 current before the double click on the same cell, so the choice
    // is EMPRESA 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(lookup.result(), QDialog::Accepted);
    EXPECT_EQ(chosen(lookup, "EMPRESA"), QStringLiteral("2"));

    TFrmPesquisaEmpresa other;
    other.show();
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST_F(PesquisaEmpresaTest, RowsAlternateAndTheSelectionStandsOut)
{
    TFrmPesquisaEmpresa lookup;
    lookup.show();
    DataSetGrid *grid = lookup.gridpesquisa();
    // Grabs the viewport and samples a pixel near the bottom-right corner of the row's first cell,
    // away from its text.
    auto background = [grid](int row) {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        return QColor(image.pixel(cell.right() - 3, cell.bottom() - 2)).name();
    };
    const QString odd = QColor(0xEF, 0xEF, 0xE6).name(), even = QColor(0xF7, 0xF7, 0xEF).name();
    const QString selected = QColor(0xF7, 0xDE, 0x9C).name();
    // Once shown, row 0 is current and painted in the selection colour, and row 1 takes the colour
    // named even. Selecting row 1 swaps them, and row 0 then takes the colour named odd.
    EXPECT_EQ(background(0), selected);
    EXPECT_EQ(background(1), even);
    grid->selectRow(1);
    EXPECT_EQ(background(0), odd);
    EXPECT_EQ(background(1), selected);
}

// Clears withEntities before the base SetUp runs, so no TABEMPRESA row is inserted.
class EmptyPesquisaEmpresaTest : public PesquisaEmpresaTest
{
protected:
    void SetUp() override
    {
        withEntities = false;
        PesquisaEmpresaTest::SetUp();
    }
};

TEST_F(EmptyPesquisaEmpresaTest, OkOnAnEmptyListYieldsEmptyTexts)
{
    TFrmPesquisaEmpresa lookup;
    lookup.show();
    EXPECT_EQ(lookup.gridpesquisa()->model()->rowCount(), 0);
    // OK still accepts with nothing listed, and both fields read back as empty strings.
    lookup.btnOk()->click();
    EXPECT_EQ(lookup.result(), QDialog::Accepted);
    EXPECT_EQ(chosen(lookup, "EMPRESA"), QString());
    EXPECT_EQ(chosen(lookup, "NOME"), QString());
}

}
