/*
 * Checks that RelationFileDialog opens the import dialog in the folder where an export saved its
 * file, not in the working folder. The check runs twice: once with the same RecentFolders object,
 * and once with a second one read from the same settings file, which stands for the next run. Each
 * modal file dialog is answered by a callback passed to answerModal, so no one has to click.
 */
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/RecentFolders.h"
#include "siops/relate/RelationFileDialog.h"
#include "support/InstalledRecentFolders.h"
#include "support/FileDialogAnswer.h"
#include "support/ModalAnswer.h"
#include "support/RecordingMessageService.h"

// The import dialog opens where the export chose its file, in this run and
// the next one, not in the program's working folder.
TEST(RelationFileDialog, ImportOpensWhereTheExportChose)
{
    QTemporaryDir dir;
    RecentFolders folders(dir.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    const InstalledRecentFolders installed(folders);
    RelationFileDialog::install({});
    const QString chosen = dir.filePath(QStringLiteral("relacoes exportadas"));
    QDir().mkpath(chosen);
    // If the working folder were the chosen one, the start folder checked below could match by
    // chance.
    ASSERT_NE(QDir::currentPath(), chosen);

    answerModal<QFileDialog>([&](QFileDialog &dialog) { typeAndAccept(dialog, chosen + QStringLiteral("/despesa")); });
    // The typed name has no suffix, so the .xml in the result shows that exportFile adds it.
    EXPECT_EQ(RelationFileDialog::exportFile(nullptr), chosen + QStringLiteral("/despesa.xml"));

    // nextRun is built only after the export, so it can know the folder only from what was saved
    // to the settings file.
    RecentFolders nextRun(dir.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    for (RecentFolders *run : {&folders, &nextRun}) {
        RecentFolders::install(run);
        QString start;
        answerModal<QFileDialog>([&](QFileDialog &dialog) {
            start = dialog.directory().absolutePath();
            dialog.reject();
        });
        EXPECT_EQ(RelationFileDialog::importFile(nullptr), QString()) << "cancelled";
        EXPECT_EQ(start, chosen);
    }
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());
}
