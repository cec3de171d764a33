/*
 * Tests the wait notice and the WaitWindow guard. They cover its fixed look and how the tag and
 * the progress maximum choose its mode when it is shown. They check the wait cursor held while it
 * is shown and that the frmAguardeVista global tracks the newest live window. A WaitWindow guard
 * shows one window for its scope, makes none while another is up, and frees its own on release, on
 * scope exit and during exception unwinding.
 */
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "siops/common/TfrmAguardeVista.h"
#include "siops/common/WaitWindow.h"
#include "support/CaseName.h"

namespace {

// Returns ArrowCursor when no override is set, so tests can compare shapes without checking for
// null.
Qt::CursorShape currentCursor()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

struct ModeCase
{
    const char *name;
    int tag;
    int maximum;
    bool barShown;
    const char *caption;
};

// Going by the cases, tag 99 is the progress mode: the caption becomes "Aguarde..." and the bar
// stays visible only with a maximum above 1. Tag 0 and any other value keep the caller's caption
// and hide the bar.
const ModeCase kTfrmAguardeVistaModeCases[] = {
    {"progress mode with a maximum of 100", 99, 100, true, "Aguarde..."},
    {"progress mode with a maximum of 1", 99, 1, false, "Aguarde..."},
    {"plain mode keeps the caller's caption", 0, 100, false, " Aguarde... Convertendo!! "},
    {"any other tag is the plain mode", 98, 100, false, " Aguarde... Convertendo!! "},
};

class TfrmAguardeVistaModeTest : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(TfrmAguardeVistaModeTest, TagAndProgressMaximumChooseTheMode)
{
    const ModeCase &c = GetParam();
    auto window = std::make_unique<TfrmAguardeVista>();
    window->lblCaption()->setText(QStringLiteral(" Aguarde... Convertendo!! "));
    window->setTag(c.tag);
    window->Progress()->setMaximum(c.maximum);
    // Showing the bar first means the expectation tests what show() itself decides.
    window->Progress()->show(); // whatever the caller left, showing decides
    window->show();
    EXPECT_EQ(window->Progress()->isVisible(), c.barShown);
    EXPECT_EQ(window->lblCaption()->text(), QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(, TfrmAguardeVistaModeTest, ::testing::ValuesIn(kTfrmAguardeVistaModeCases), NameOfCase());

} // namespace

TEST(TfrmAguardeVista, LooksLikeTheNoticeTheScreensExpect)
{
    TfrmAguardeVista window;
    EXPECT_EQ(window.size(), QSize(400, 100));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.lblCaption()->text(), QStringLiteral("Aguarde..."));
    EXPECT_EQ(window.Lmens1()->text(), QStringLiteral("..."));
    EXPECT_EQ(window.Progress()->minimum(), 0);
    EXPECT_EQ(window.Progress()->maximum(), 100);
    EXPECT_FALSE(window.Img()->pixmap().isNull());
    EXPECT_FALSE(window.Image1()->pixmap().isNull());
}

TEST(TfrmAguardeVista, WaitCursorLastsWhileTheWindowIsShown)
{
    {
        TfrmAguardeVista window;
        window.show();
        EXPECT_EQ(currentCursor(), Qt::WaitCursor);
        window.hide();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // QApplication stacks override cursors, so after two shows, freeing the window once must
        // still leave none set.
        window.show();
        window.show();
        EXPECT_EQ(currentCursor(), Qt::WaitCursor);
    } // freed while shown
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "freeing a shown window restores the cursor";
}

TEST(TfrmAguardeVista, InstanceVariableFollowsTheWindowsLife)
{
    auto *window = new TfrmAguardeVista;
    EXPECT_EQ(frmAguardeVista, window);
    delete window;
    EXPECT_EQ(frmAguardeVista, nullptr);

    // A stale window freed late does not clear the reference to a newer one.
    auto *older = new TfrmAguardeVista;
    auto *newer = new TfrmAguardeVista;
    // Freeing the older window must not clear the global, which already points at the newer one.
    delete older;
    EXPECT_EQ(frmAguardeVista, newer);
    delete newer;
}

TEST(WaitWindow, ShowsTheWindowForTheGuardsLifeAndOneAtATime)
{
    {
        WaitWindow wait;
        ASSERT_NE(wait.window(), nullptr);
        EXPECT_EQ(frmAguardeVista, wait.window());
        EXPECT_TRUE(wait.window()->isVisible());
        EXPECT_EQ(currentCursor(), Qt::WaitCursor);
        {
            // A guard made while a window is up makes none, and its window() is null.
            WaitWindow inner(QStringLiteral(" Aguarde... Convertendo!! "));
            EXPECT_EQ(inner.window(), nullptr) << "no second window while one is up";
        }
        EXPECT_EQ(frmAguardeVista, wait.window()) << "the inner guard freed nothing";
        // release() frees the window before the guard's scope ends, and that restores the cursor.
        wait.release();
        EXPECT_EQ(frmAguardeVista, nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The throw checks that the guard's destructor frees the window during unwinding.
    try {
        WaitWindow wait(QStringLiteral(" Aguarde... Convertendo!! "));
        EXPECT_EQ(wait.window()->lblCaption()->text(), QStringLiteral(" Aguarde... Convertendo!! "));
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error &) {}
    EXPECT_EQ(frmAguardeVista, nullptr) << "freed on the error's path too";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
