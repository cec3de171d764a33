/*
 * Tests the SIOPS report dialog: its opening state, keyboard choice of the bimester, the refusals
 * it shows, the period it writes into its data module, and that the wait window and busy cursor
 * are gone before each box and preview. The fixture's print() helper chooses a bimester and a
 * report kind, clicks Imprimir, and returns only the box texts shown by that click. Testemunha is
 * shared by MensagensVistas and PreviaVista, which note every box and preview in the order they
 * appear while still passing them on to the recording services that the other checks read.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "RelatorioFixture.h"
#include "siops/reports/BimesterList.h"
#include "siops/common/TitleBand.h"
#include "siops/common/TfrmAguardeVista.h"
#include "siops/reports/TfrmRelSiops.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"

namespace {

// Remembers, for each box and each preview, whether the wait window and its
// busy cursor were still up when it showed.
struct Testemunha
{
    QStringList vistos;

    void anota(const QString &o)
    {
        // The tag is added when either the wait window pointer is still set or any override cursor
        // is active, so an untagged entry means both were gone at that moment.
        vistos << o
                      + (frmAguardeVista || QApplication::overrideCursor() ? QStringLiteral(" sob o aguarde")
                                                                           : QString());
    }
};

// Message service that notes each box's text in the witness before passing the request on, so the
// box is still recorded and answered as before.
class MensagensVistas : public MessageService
{
public:
    explicit MensagensVistas(Testemunha &t)
        : m_t(t)
        , m_previous(&RecordingMessageService::current())
    {
        install(this);
    }
    ~MensagensVistas() override { install(m_previous); }
    MessageButton show(const MessageRequest &request) override
    {
        m_t.anota(request.text);
        // Forwarding keeps RecordingMessageService's record, so print()'s texts() still sees boxes
        // shown while this is installed.
        return m_previous->show(request);
    }

private:
    Testemunha &m_t;
    MessageService *m_previous;
};

// Presenter that notes "prévia" plus the document title in the witness, then records the preview
// as its base class does.
class PreviaVista : public RecordingReportPresenter
{
public:
    explicit PreviaVista(Testemunha &t)
        : m_t(t)
    {}
    void present(const ReportDocument &document, const ReportSettings &settings) override
    {
        m_t.anota(QStringLiteral("prévia ") + document.title);
        RecordingReportPresenter::present(document, settings);
    }

private:
    Testemunha &m_t;
};

class TfrmRelSiopsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.module.reset(); // the dialog makes its own
        // Boxes shown before the test must not count towards its checks.
        RecordingMessageService::current().clear();
    }
    // Bimester 0 keeps the one the list shows.
    QStringList print(TfrmRelSiops &dialog, int bimester, bool revenue = true)
    {
        // Bimesters 1 to 6 map to list indexes 0 to 5.
        if (bimester > 0)
            dialog.cboReferencia->setCurrentIndex(bimester - 1);
        (revenue ? dialog.rbRevenue : dialog.rbExpense)->setChecked(true);
        // Cleared right before the click, so the returned list holds only this click's boxes, and
        // an empty list means the print went through without a box.
        RecordingMessageService::current().clear();
        dialog.BtnImprimir->click();
        return RecordingMessageService::current().texts();
    }

    RelatorioFixture f;
};

TEST_F(TfrmRelSiopsTest, OpensWithNoBimesterAndRevenueChosen)
{
    TfrmRelSiops dialog;
    // Building the dialog points the global dmRelatorio at the dialog's own data module.
    EXPECT_EQ(dmRelatorio, &dialog.dataModule());
    // Index -1 means no bimester is chosen until the user picks one of the six.
    EXPECT_EQ(dialog.cboReferencia->currentIndex(), -1);
    EXPECT_EQ(dialog.cboReferencia->count(), 6);
    EXPECT_EQ(dialog.cboReferencia->itemText(0), QStringLiteral("1º Bimestre (Janeiro -  Fevereiro)"));
    EXPECT_TRUE(dialog.rbRevenue->isChecked());
    EXPECT_EQ(dialog.pTitulo->caption()->text(), QStringLiteral("..:: SIOPS ::.."));
    EXPECT_EQ(dialog.BtnImprimir->text(), QStringLiteral("&Imprimir"));

    dialog.show();
    // Escape closes the dialog as rejected.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A drop-down list without typing: a keyboard user chooses the bimester with
// the keys of any drop-down list, in the list and in its pop-up, and typed
// text changes nothing. The prompt and the font of the generation screens'
// list are not this dialog's.
TEST_F(TfrmRelSiopsTest, AKeyboardUserChoosesTheBimesterButCannotTypeOne)
{
    TfrmRelSiops dialog;
    dialog.show();
    BimesterList *list = dialog.cboReferencia;
    EXPECT_TRUE(list->placeholderText().isEmpty());
    EXPECT_NE(list->font().family(), QStringLiteral("Courier New"));
    EXPECT_FALSE(list->isEditable());
    list->setFocus();

    enum Target { List, PopUp };
    struct Step
    {
        const char *name;
        Target target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int chosen; // the list's item afterwards
        bool open;  // the pop-up afterwards
    };
    // Each step starts from the state the previous step left, so the table's order matters.
    const Step steps[] = {
        {"Down chooses the first", List, Qt::Key_Down, Qt::NoModifier, 0, false},
        {"Down the next", List, Qt::Key_Down, Qt::NoModifier, 1, false},
        {"a typed digit is blocked", List, Qt::Key_5, Qt::NoModifier, 1, false},
        {"a typed letter is blocked", List, Qt::Key_J, Qt::ShiftModifier, 1, false},
        {"a typed blank is blocked", List, Qt::Key_Space, Qt::NoModifier, 1, false},
        {"End", List, Qt::Key_End, Qt::NoModifier, 5, false},
        {"Up", List, Qt::Key_Up, Qt::NoModifier, 4, false},
        {"Home", List, Qt::Key_Home, Qt::NoModifier, 0, false},
        {"F4 drops the list down", List, Qt::Key_F4, Qt::NoModifier, 0, true},
        {"Down in the pop-up", PopUp, Qt::Key_Down, Qt::NoModifier, 0, true},
        {"a digit typed in the pop-up is blocked", PopUp, Qt::Key_4, Qt::NoModifier, 0, true},
        {"Enter takes the pop-up's item", PopUp, Qt::Key_Return, Qt::NoModifier, 1, false},
        {"Alt+Down drops the list down", List, Qt::Key_Down, Qt::AltModifier, 1, true},
        {"Down, Down in the pop-up", PopUp, Qt::Key_Down, Qt::NoModifier, 1, true},
        {"Esc leaves the choice as it was", PopUp, Qt::Key_Escape, Qt::NoModifier, 1, false},
        {"Down after the pop-up", List, Qt::Key_Down, Qt::NoModifier, 2, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // A step goes either to the list itself or to its pop-up's item view, which is where keys
        // land while the pop-up is open.
        QTest::keyClick(step.target == List ? static_cast<QWidget *>(list) : list->view(), step.key, step.modifiers);
        EXPECT_EQ(list->currentIndex(), step.chosen);
        EXPECT_EQ(list->view()->isVisible(), step.open);
    }

    // The last step left index 2, the third bimester, and print(…, 0) keeps it, so the module gets
    // "3" and the end of June.
    EXPECT_EQ(print(dialog, 0), QStringList()) << "nothing to refuse";
    EXPECT_EQ(dialog.dataModule().BIMESTRE, QStringLiteral("3"));
    EXPECT_EQ(dialog.dataModule().dataFim, QDate(2019, 6, 30));
}

TEST_F(TfrmRelSiopsTest, RefusedChoicesTellWhyAndGoBackToTheBimesters)
{
    TfrmRelSiops dialog;
    dialog.show();
    // Focus starts on another control so the check below shows that the refusal moves it back to
    // the bimester list.
    dialog.rbExpense->setFocus();
    ASSERT_EQ(dialog.focusWidget(), dialog.rbExpense);
    dialog.BtnImprimir->click();
    ASSERT_EQ(RecordingMessageService::current().shown().size(), 1u);
    const MessageRequest &box = RecordingMessageService::current().shown()[0];
    EXPECT_EQ(box.text, QStringLiteral("Escolha o Bimestre de Referência !"));
    EXPECT_EQ(box.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(dialog.focusWidget(), dialog.cboReferencia);
    // A refused print generates no document.
    EXPECT_TRUE(f.documentos().isEmpty());
}

class TfrmRelSiopsExerciseTest : public TfrmRelSiopsTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(TfrmRelSiopsExerciseTest, RefusedExercisesTellWhy)
{
    const int ano = GetParam();
    TfrmRelSiops dialog;
    dialog.show();
    // The exercise is changed after the dialog is shown, and both report kinds are still refused
    // with the same text.
    runSql(f.base.path2019(), {QStringLiteral("UPDATE CADCLI SET MEXER = %1").arg(ano)});
    for (bool revenue : {true, false})
        EXPECT_EQ(print(dialog, revenue ? 6 : 2, revenue),
                  QStringList{QStringLiteral("Não Disponivel para o Exercício %1 !").arg(ano)});
    EXPECT_TRUE(f.documentos().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
}

// The empty prefix plus the generator names the cases Exercise2018 and Exercise2020.
INSTANTIATE_TEST_SUITE_P(, TfrmRelSiopsExerciseTest, ::testing::Values(2018, 2020),
                         [](const auto &info) { return "Exercise" + std::to_string(info.param); });

TEST_F(TfrmRelSiopsTest, PeriodOfTheBimesterAndASecondPrintWithTheSameModule)
{
    TfrmRelSiops dialog;
    dialog.show();
    TdmRelatorio *dataModule = &dialog.dataModule();

    // Revenue, bimester 1: the period is 01/01/2019 to 28/02/2019, and DTF_R is the end date
    // written as dd.MM.yyyy.
    EXPECT_EQ(print(dialog, 1), QStringList());
    EXPECT_EQ(dataModule->relatorio, QStringLiteral("Receita"));
    EXPECT_EQ(dataModule->BIMESTRE, QStringLiteral("1"));
    EXPECT_EQ(dataModule->dataIni, QDate(2019, 1, 1));
    EXPECT_EQ(dataModule->dataFim, QDate(2019, 2, 28));
    EXPECT_EQ(dataModule->DTF_R, QStringLiteral("28.02.2019"));
    EXPECT_EQ(dataModule->ANO, QStringLiteral("2019"));
    ASSERT_EQ(f.documentos().size(), 1);
    EXPECT_TRUE(f.ultimo().pages[0].texts().contains(QStringLiteral("Receitas de 01/01/2019 a 28/02/2019")));
    EXPECT_EQ(f.presenter.settings.last().defaultFileName,
              QStringLiteral("Relatório SIOPS - Receita - 1º Bimestre de 2019"));
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";

    // The expense report sets neither the year nor the end-date text.
    EXPECT_EQ(print(dialog, 6, false), QStringList());
    // A second print reuses the same data module, and dmRelatorio still points at it.
    EXPECT_EQ(&dialog.dataModule(), dataModule);
    EXPECT_EQ(dmRelatorio, dataModule);
    EXPECT_EQ(dataModule->relatorio, QStringLiteral("Despesa"));
    EXPECT_EQ(dataModule->dataFim, QDate(2019, 12, 31));
    // Still the value from the first print, because the expense report does not write it.
    EXPECT_EQ(dataModule->DTF_R, QStringLiteral("28.02.2019"));
    ASSERT_EQ(f.documentos().size(), 2);
    EXPECT_TRUE(f.ultimo().pages[0].texts().contains(QStringLiteral("Despesas de 01/01/2019 a 31/12/2019")));
    EXPECT_EQ(f.presenter.settings.last().defaultFileName,
              QStringLiteral("Relatório SIOPS - Despesa - 6º Bimestre de 2019"));

    // A revenue print for bimester 6 writes DTF_R again, this time as 31.12.2019.
    EXPECT_EQ(print(dialog, 6), QStringList());
    EXPECT_EQ(dataModule->DTF_R, QStringLiteral("31.12.2019"));
    EXPECT_EQ(f.documentos().size(), 3);
}

TEST_F(TfrmRelSiopsTest, WaitWindowIsGoneBeforeEveryBoxAndThePreview)
{
    Testemunha testemunha;
    MensagensVistas mensagens(testemunha);
    f.presenter.install(nullptr);
    PreviaVista previa(testemunha);
    TfrmRelSiops dialog;
    dialog.show();

    // Expense, bimester 3: goes through to a preview.
    print(dialog, 3, false);
    // A revenue account with no relation, and a record whose SIOPS account is cleared, make the
    // revenue print stop with the relationship box.
    runSql(f.base.path2019(), {QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('11125001', 'IPTU')"),
                               QStringLiteral("UPDATE RECDIS SET CONTA_SIOPS_2016 = NULL WHERE FICHA = 1")});
    print(dialog, 3);
    // Without the 2020 base, the expense print for bimester 6 stops with the base-not-found box.
    QFile::remove(f.path2020());
    print(dialog, 6, false);

    // Three entries, in order and none tagged: the wait window and its cursor were gone before the
    // preview and before both boxes.
    EXPECT_EQ(testemunha.vistos,
              (QStringList{QStringLiteral("prévia Relatório SIOPS - Despesa"),
                           QStringLiteral("Existem Contas de Receita do Ano 2019 sem Relacionamento! Acesse o Menu "
                                          "Relacionamento das Tabelas!"),
                           QStringLiteral("Base de 2020 não encontrada!")}));
    EXPECT_EQ(frmAguardeVista, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}

TEST_F(TfrmRelSiopsTest, PrintAndCloseButtonsDoNotTouch)
{
    TfrmRelSiops dialog;
    dialog.show();
    // Lets the dialog's layout settle before geometries are read.
    QApplication::processEvents();
    // QRect::right() is the last pixel inside the button, so left() greater than right() + 1 means
    // at least one pixel lies between the two buttons.
    EXPECT_GT(dialog.btnClose->geometry().left(), dialog.BtnImprimir->geometry().right() + 1);
}
