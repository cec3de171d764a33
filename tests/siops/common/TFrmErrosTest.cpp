/*
 * Tests the export's error-list window. They check its title, band and buttons, and check that
 * Imprimir passes the memo's current text to a print handler. With no handler, Imprimir builds a
 * one-page report headed by the client record, and only Sair closes the window. The fixture fills
 * the memo with two lines and waits until the window is exposed, so the key and mouse clicks in
 * each test reach a visible widget.
 */
#include <optional>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "db/Query.h"
#include "report/ReportDocument.h"
#include "report/ReportSettings.h"
#include "report/gui/ReportPresenter.h"
#include "support/TestInstallation.h"

#include "components/TEvGradient.h"
#include "siops/common/TFrmErros.h"

namespace {

class TFrmErrosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.Memo1()->setPlainText(
            QStringLiteral("Conta 3.1.90.11 sem código SIOPS\nConta 3.3.90.39 sem código SIOPS"));
        m_window.show();
        // Without waiting for exposure, QTest clicks could reach a window that is not yet mapped
        // and be lost.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    TFrmErros m_window;
};

} // namespace

TEST_F(TFrmErrosTest, ShowsTheCallersTextUnderTheTitleBand)
{
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Relatório de Inconsistência"));
    // With no close button in the title bar, and Esc ignored (see OnlySairClosesTheList), Sair is
    // the only way to close the list.
    EXPECT_FALSE(m_window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(m_window.Label2()->text(), QStringLiteral("Relação de Erros da Exportação"));
    EXPECT_EQ(m_window.Label2()->parentWidget(), m_window.EvGradient1());
    EXPECT_EQ(m_window.EvGradient1()->BeginColor(), Colors::clTeal);
    EXPECT_EQ(m_window.EvGradient1()->EndColor(), 0xB3B364u);
    EXPECT_EQ(m_window.EvGradient1()->Direction(), TEvGradient::TEvFillDirection::fdLeftToRight);
    EXPECT_FALSE(m_window.Memo1()->isReadOnly());
    EXPECT_EQ(m_window.BitBtn1()->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(m_window.BitBtn2()->text(), QStringLiteral("Sair"));
    // The global FrmErros must point at the window the fixture built.
    EXPECT_EQ(FrmErros, &m_window);
}

TEST_F(TFrmErrosTest, ImprimirPrintsTheMemoAsTheUserLeftIt)
{
    std::optional<QString> printed;
    // The handler takes the place of printing. The optional tells "never called" apart from
    // "called with an empty text".
    m_window.setPrintHandler([&](const QString &text) { printed = text; });

    // With the cursor at the end, the typed " (revisto)" is appended to the second line, which
    // gives the text expected below.
    m_window.Memo1()->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_window.Memo1(), QStringLiteral(" (revisto)"));
    QTest::mouseClick(m_window.BitBtn1(), Qt::LeftButton);

    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(*printed, QStringLiteral("Conta 3.1.90.11 sem código SIOPS\nConta 3.3.90.39 sem código SIOPS (revisto)"));
    EXPECT_TRUE(m_window.isVisible()) << "printing leaves the list open";

    m_window.Memo1()->clear();
    QTest::mouseClick(m_window.BitBtn1(), Qt::LeftButton);
    // After the memo is cleared, the handler still runs and receives an empty QString.
    EXPECT_EQ(*printed, QString()) << "an empty list still prints";
}

TEST_F(TFrmErrosTest, ImprimirPrintsTheHeaderOfTheClientRecord)
{
    // The presenter installs itself when built and uninstalls itself when destroyed, so the report
    // Imprimir builds reaches it instead of a preview. It keeps the page count, every page's texts
    // and the settings it was given.
    struct Presenter : ReportPresenter
    {
        Presenter() { install(this); }
        ~Presenter() override { install(nullptr); }
        void present(const ReportDocument &document, const ReportSettings &shown) override
        {
            settings = shown;
            pages = document.pageCount();
            for (const ReportPage &page : document.pages)
                texts << page.texts();
        }
        int pages = 0;
        QStringList texts;
        ReportSettings settings;
    } presenter;
    TestInstallation install;
    // The installation selects year 2019 and gets that year's database. The one CADCLI row
    // inserted here supplies the name, address and CGC expected in the report header.
    install.writeLocalIni(QStringLiteral("2019"));
    const QString path = install.addYearDatabase(2019);
    {
        db::Connection c;
        c.setDatabase(path);
        db::Query q(c);
        q.setSql(QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1, ENDERE, CGC) VALUES "
                                "('GO', 2019, 'Município de Goiás', 'Rua Um, 10', '01.234.567/0001-89')"));
        q.execute();
    }
    Tdm module;
    m_window.Memo1()->setPlainText(QStringLiteral("Código 1.1.1 sem relação"));
    QTest::mouseClick(m_window.BitBtn1(), Qt::LeftButton);
    EXPECT_EQ(presenter.pages, 1);
    // Joining with '|' lets one contains() check each expected text across all pages.
    const QString all = presenter.texts.join(QLatin1Char('|'));
    for (const char *text : {"Município de Goiás", "Rua Um, 10", "01.234.567/0001-89", "Exercício: 2019",
                             "RELATORIO DE ERROS EXPORTAÇÃO SAGRES", "Código 1.1.1 sem relação"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    // The client dataset is expected to be inactive once printing is over.
    EXPECT_FALSE(module.cdsCliente.Active());
    // The list's own preview: as wide as the window, thumbnails shown, outline hidden.
    EXPECT_EQ(presenter.settings.zoomMode, ZoomMode::PageWidth);
    EXPECT_TRUE(presenter.settings.thumbnailsVisible);
    EXPECT_FALSE(presenter.settings.outlineVisible);
    EXPECT_TRUE(presenter.settings.textSearchEnabled);
}

TEST_F(TFrmErrosTest, OnlySairClosesTheList)
{
    QTest::keyClick(&m_window, Qt::Key_Escape);
    EXPECT_TRUE(m_window.isVisible()) << "Esc";

    QTest::mouseClick(m_window.BitBtn2(), Qt::LeftButton);
    EXPECT_FALSE(m_window.isVisible());
}
