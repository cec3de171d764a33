/*
 * Walks from the main menu to a saved PDF. The report dialog is answered by choosing the sixth
 * bimester's expense report, and its preview is answered by saving through a file dialog. Each
 * answer is registered before the action that opens it. Flags and counts are filled inside the
 * nested handlers and checked after the menu trigger returns. The PDF's page count, size and text
 * are then checked with helper functions.
 */
#include <memory>

#include <QAction>
#include <QFileDialog>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "report/gui/ReportOutlineTree.h"
#include "report/gui/ReportPreviewDialog.h"
#include "report/gui/ReportTestSupport.h"
#include "report/gui/ReportThumbnailsView.h"
#include "siops/reports/BimesterList.h"
#include "siops/reports/TdmRelatorio.h"
#include "siops/reports/TfrmRelSiops.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/DemoInstallation.h"
#include "support/FileDialogAnswer.h"
#include "support/ModalAnswer.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"
#include "ScreenWiring.h"

namespace {

// Returns the first QAction among the widget's descendants whose text matches exactly, or nullptr.
QAction *toolAction(QWidget &window, const QString &text)
{
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// From the main menu of the demo installation to a PDF saved from the preview:
// "Relatório" > "Relatórios 2019", the sixth bimester's expense report, "Salvar...".
TEST(ReportsEndToEnd, FromTheMenuToAPdfSavedFromThePreview)
{
    TestInstallation install;
    installDemo(install);
    RecordingMessageService::current().clear();
    auto module = std::make_unique<Tdm>();
    auto window = std::make_unique<TfrmPrincipalSIOPS2019>(QStringList{QStringLiteral("siops")});
    wireScreens(*window);
    window->show();

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("despesa-6-bimestre.pdf"));
    // These are filled inside the modal handlers; a value left false or 0 shows that a step never
    // ran.
    bool dialogOpened = false, previewOpened = false, maximised = false;
    int pages = 0, outlinePages = 0, thumbnails = 0;
    answerModal<TfrmRelSiops>([&](TfrmRelSiops &dialog) {
        dialogOpened = true;
        dialog.cboReferencia->setCurrentIndex(5);
        dialog.rbExpense->setChecked(true);
        answerModal<ReportPreviewDialog>([&](ReportPreviewDialog &preview) {
            previewOpened = true;
            maximised = preview.windowState().testFlag(Qt::WindowMaximized);
            // Set to -1 when the preview has no outline tree, so it cannot equal a page count of
            // one or more.
            outlinePages = preview.outlineTree() ? preview.outlineTree()->topLevelItemCount() : -1;
            thumbnails = preview.thumbnailsView() ? preview.thumbnailsView()->count() : -1;
            // The save dialog's answer types the PDF path and accepts; it is registered before
            // Salvar opens the dialog.
            answerModal<QFileDialog>([&](QFileDialog &save) { typeAndAccept(save, pdf); });
            QAction *save = toolAction(preview, QStringLiteral("Salvar..."));
            ASSERT_NE(save, nullptr);
            save->trigger();
            // Pages are counted right after saving, while the preview is still open.
            pages = pdfPages(pdf);
            toolAction(preview, QStringLiteral("Fechar"))->trigger();
        });
        dialog.BtnImprimir->click();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open after the preview";
        dialog.btnClose->click();
    });
    window->Relatrio20181->trigger();

    EXPECT_TRUE(dialogOpened);
    EXPECT_TRUE(previewOpened);
    EXPECT_TRUE(maximised);
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList());
    // Once the dialog closes, dmRelatorio must be null.
    EXPECT_EQ(dmRelatorio, nullptr) << "the dialog and its module are freed";
    ASSERT_GE(pages, 1);
    // The preview must show one outline item and one thumbnail per page.
    EXPECT_EQ(outlinePages, pages);
    EXPECT_EQ(thumbnails, pages);
    const QString info = pdfInfo(pdf).simplified();
    // 842 by 595 points is A4 in landscape.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size: 842 x 595 pts (A4)"))) << info.toStdString();
    const QString text = pdfText(pdf);
    for (const QString &wanted : {QStringLiteral("Despesas de "), QStringLiteral("Inscritas em Restos a"),
                                  QStringLiteral("Orçadas"), QStringLiteral("TOTAL GERAL")})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << "\n" << text.toStdString();

    // The window is freed before the module.
    window.reset();
    module.reset();
}

}
