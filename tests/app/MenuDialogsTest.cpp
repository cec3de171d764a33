/*
 * Opens the main window's menu dialogs over the demo installation and checks what each one writes.
 * The module parameter is stored in CADCLI along with one LOG row. The vinculo chooser stores the
 * checked codes joined in CADCLI. The conversion window, shown only with the design argument,
 * writes XML lists. The fixture clears recorded boxes and installs the demo. open() builds the
 * module and window with the given arguments. TearDown frees the window, then the module, and
 * empties the FilePicker hook so that a picker from one test does not carry over into the next.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSetFixtures.h"
#include "db/Query.h"
#include "siops/export/FilePicker.h"
#include "siops/export/TfrmConverteXML.h"
#include "siops/shell/TFrmParamSIOPS.h"
#include "siops/shell/TFrmVinculo.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/ModalAnswer.h"
#include "support/DemoInstallation.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"
#include "ScreenWiring.h"

namespace {

// Finds the top-level menu entry titled menu and, inside it, the entry titled item. A top entry
// with no submenu is returned itself, whatever item is. Returns nullptr when nothing matches.
QAction *menuEntry(QMainWindow &window, const QString &menu, const QString &item)
{
    for (QAction *top : window.menuBar()->actions()) {
        if (top->text() != menu)
            continue;
        if (!top->menu())
            return top;
        for (QAction *action : top->menu()->actions())
            if (action->text() == item)
                return action;
    }
    return nullptr;
}

class MenuDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        installDemo(install);
    }

    void TearDown() override
    {
        window.reset();
        module.reset();
        FilePicker::install({});
    }

    // The arguments default to the plain program name; the conversion test passes "design" as the
    // third argument and expects the conversion entry to be visible.
    TfrmPrincipalSIOPS2019 &open(const QStringList &arguments = {QStringLiteral("siops")})
    {
        module = std::make_unique<Tdm>();
        window = std::make_unique<TfrmPrincipalSIOPS2019>(arguments);
        wireScreens(*window);
        window->show();
        return *window;
    }

    // Value of the column in the first CADCLI row of the 2019 database; the column name is pasted
    // into the SQL text.
    QVariant cadcli(const QString &column) const
    {
        return TestDatabase::firstValue(year2019(), QStringLiteral("SELECT %1 FROM CADCLI").arg(column));
    }

    QString year2019() const { return install.meruFolder() + QStringLiteral("ARQ2019/MERU2019.FDB"); }
    // The auxiliary-tables folder ends with a slash, so file names can be appended directly.
    QString quadrel() const { return install.meruFolder() + QStringLiteral("QUADREL/"); }
    QStringList messages() const { return RecordingMessageService::current().texts(); }

    TestInstallation install;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<TfrmPrincipalSIOPS2019> window;
};

TEST_F(MenuDialogsTest, SettingsFromTheConfiguracoesMenu)
{
    TfrmPrincipalSIOPS2019 &w = open();
    QAction *entry = menuEntry(w, QStringLiteral("Configurações"), QStringLiteral("Parâmetros  Módulo"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(w.Parmetros2->menuAction()->isVisible()) << "the demo entity is of Goiás";

    bool answered = false;
    // The answer is registered before the trigger because the dialog runs modally inside it.
    answerModal<TFrmParamSIOPS>([&](TFrmParamSIOPS &dialog) {
        answered = true;
        EXPECT_FALSE(dialog.chSIOPS_FONTE->isChecked());
        EXPECT_EQ(dialog.chSIOPS_FONTE->text(), QStringLiteral("Não"));
        // The click turns the unchecked box on; BitBtn1 then saves, which must store S in
        // SIOPS_FONTE.
        dialog.chSIOPS_FONTE->click();
        dialog.BitBtn1->click();
    });
    entry->trigger();
    EXPECT_TRUE(answered);
    EXPECT_EQ(cadcli(QStringLiteral("SIOPS_FONTE")), QVariant(QStringLiteral("S")));

    // The save must leave exactly one LOG row: user ADMIN, an action with a trailing space, table
    // CADCLI and the new setting.
    db::Connection c;
    c.setDatabase(year2019());
    db::Query q(c);
    q.setSql(QStringLiteral("SELECT USUARIO, ACAO, TIPO, CODIGO FROM LOG"));
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("ALTEROU "));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("CADCLI"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("SIOPS_FONTE = S"));
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MenuDialogsTest, VinculoChooserFromTheHiddenParametrosMenu)
{
    TfrmPrincipalSIOPS2019 &w = open();
    QAction *entry =
        menuEntry(w, QStringLiteral("Parâmetros"), QStringLiteral("Selecione os Vinculos que Deseja Utilizar"));
    ASSERT_NE(entry, nullptr);
    // The Parâmetros menu is hidden, yet menuEntry still reaches its action through the menu bar's
    // action list.
    EXPECT_FALSE(w.Parmetros1->menuAction()->isVisible());

    QStringList lines;
    answerModal<TFrmVinculo>([&](TFrmVinculo &dialog) {
        for (int i = 0; i < dialog.CheckVINCULO->count(); ++i) {
            QListWidgetItem *item = dialog.CheckVINCULO->item(i);
            lines << item->text();
            // Every item whose label starts with 2 is checked, here 220, 230 and 240; their codes
            // are saved joined without separators as 220230240.
            if (item->text().startsWith(QLatin1Char('2')))
                item->setCheckState(Qt::Checked);
        }
        dialog.btnOk->click();
    });
    entry->trigger();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("100 - RECURSOS PRÓPRIOS"),
                                  QStringLiteral("110 - EDUCAÇÃO - RECURSOS PRÓPRIOS (25%)"),
                                  QStringLiteral("220 - SAÚDE - TRANSFERÊNCIAS DO SUS - UNIÃO"),
                                  QStringLiteral("230 - SAÚDE - TRANSFERÊNCIAS DO SUS - ESTADO"),
                                  QStringLiteral("240 - SAÚDE - CONVÊNIOS E OUTROS RECURSOS")}));
    EXPECT_EQ(cadcli(QStringLiteral("SIOPS_VINCULO")), QVariant(QStringLiteral("220230240")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Parâmetros Salvos Com Sucesso!")});
}

TEST_F(MenuDialogsTest, ConversionWindowFromTheDesignMenu)
{
    TfrmPrincipalSIOPS2019 &w = open({QStringLiteral("siops"), QStringLiteral("x"), QStringLiteral("design")});
    ASSERT_TRUE(w.ConversoXML1->isVisible());
    w.ConversoXML1->trigger();
    TfrmConverteXML *conversion = w.findChild<TfrmConverteXML *>();
    ASSERT_NE(conversion, nullptr);
    EXPECT_TRUE(conversion->isVisible());
    EXPECT_TRUE(conversion->isWindow());
    EXPECT_EQ(conversion->windowTitle(), QStringLiteral("Converte XML SIOPS"));

    // RzBitBtn1 converts into ARQ2019/SIOPS_RECEITA_2018.XML, which is loaded below as a dataset.
    conversion->RzBitBtn1->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Convertido com sucesso!!")});
    const QString converted = install.meruFolder() + QStringLiteral("ARQ2019/SIOPS_RECEITA_2018.XML");
    ClientDataSet list;
    list.LoadFromFile(converted);
    const QStringList codes = DataSetFixtures::column(list, QStringLiteral("CODIGO"));
    ASSERT_EQ(codes.size(), 27);
    EXPECT_EQ(codes[0], QStringLiteral("Nao Tem")) << "a title without correlation";
    EXPECT_EQ(codes[3], QStringLiteral("1112043100")) << "111204310000 cut to ten characters";

    // The developer puts the converted list in the auxiliary-tables folder and marks a 2018 list from it.
    QTemporaryDir folder;
    const QString input = folder.path() + QStringLiteral("/receita2018.xml");
    const QString output = folder.path() + QStringLiteral("/marcada.xml");
    // The installation's 2018 list is copied out as the file the picker opens, and the converted
    // list takes its place in the auxiliary folder; the remove is needed because QFile::copy does
    // not overwrite an existing file.
    ASSERT_TRUE(QFile::copy(quadrel() + QStringLiteral("SIOPS_RECEITA_2018.XML"), input));
    QFile::remove(quadrel() + QStringLiteral("SIOPS_RECEITA_2018.XML"));
    ASSERT_TRUE(QFile::copy(converted, quadrel() + QStringLiteral("SIOPS_RECEITA_2018.XML")));
    // The hook returns the copied input for Open and the output path for any other mode.
    FilePicker::install([&](QWidget *, FilePicker::Mode mode, const QString &, const QString &) {
        return mode == FilePicker::Mode::Open ? input : output;
    });
    RecordingMessageService::current().clear();
    conversion->RzBitBtn2->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Convertido com sucesso!!")});
    ClientDataSet marked;
    marked.LoadFromFile(output);
    const QStringList markedCodes = DataSetFixtures::column(marked, QStringLiteral("CODIGO"));
    EXPECT_EQ(markedCodes.size(), 34);
    QStringList sorted = markedCodes;
    sorted.sort();
    // The marked list must come out ordered by CODIGO, checked by comparing it with a sorted copy.
    EXPECT_EQ(markedCodes, sorted);
}

}
