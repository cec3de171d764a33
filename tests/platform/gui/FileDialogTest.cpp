/*
 * Drives the program's file dialog through modal answers that act on the QFileDialog once it
 * shows, then checks what the dialog did. The checks cover where each dialog kind starts: its last
 * chosen folder, the proposed one or the documents folder. They also check that the chosen folder
 * and the size the user gives are kept in SIOPS_PASTAS.INI and outlive the run, and that Qt's
 * Portuguese translation leaves no English text. A saved name must take the selected type's
 * extension, and replacing must ask first. The file list, measured column by column, must cut no
 * text, also under the Brazilian locale in a child process.
 */
#include <cstdio>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/RecentFolders.h"
#include "platform/gui/FileDialog.h"
#include "support/CaseName.h"
#include "support/FileDialogAnswer.h"
#include "support/InstalledRecentFolders.h"
#include "support/ModalAnswer.h"
#include "support/QtPrint.h"
#include "support/RecordingMessageService.h"

namespace {
// Each test gets its own temporary folder; folders keeps its state in SIOPS_PASTAS.INI there, and
// installed, built after folders, is held for the fixture's lifetime.
class FileDialogTest : public ::testing::Test
{
protected:
    // Makes the folder with any missing parents and returns its path; the result of mkpath is not
    // checked.
    QString folder(const QString &name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir dir;
    RecentFolders folders{dir.filePath(QStringLiteral("SIOPS_PASTAS.INI"))};
    const InstalledRecentFolders installed{folders};
};

// Where the next dialog opened starts, and its proposed name; the dialog is
// then cancelled. Read once the call that opens it has returned.
struct Seen
{
    QString folder;
    QString name;
};
// The answer runs later, when the dialog opens, so the result is shared between the stored lambda
// and the caller; if no dialog opens, both fields stay empty.
std::shared_ptr<Seen> seeNextDialog()
{
    auto seen = std::make_shared<Seen>();
    answerModal<QFileDialog>([seen](QFileDialog &dialog) {
        seen->folder = dialog.directory().absolutePath();
        // The name field is looked up by its object name; when the dialog has no such child, the
        // name stays empty.
        if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            seen->name = edit->text();
        // Rejecting cancels the dialog, so a save then returns an empty path, as the first save
        // below expects.
        dialog.reject();
    });
    return seen;
}

const QString kXml = QStringLiteral("Arquivos de Exportação (*.xml *.XML)");
const QString kPdf = QStringLiteral("Arquivo PDF (*.pdf)");
const QString kXlsx = QStringLiteral("Planilha Excel (*.xlsx)");
}

namespace {

// The folders are named inside the test's folder: "escolhida" is kind A's last
// folder, "apagada" kind Apagada's, gone since; kDocuments stands for the
// user's documents (else the home folder).
const char *const kDocuments = "<documentos>";

struct StartCase
{
    const char *name;
    const char *kind;
    const char *folder;
    const char *start;
};

// Traced against SetUp: kind A has "escolhida" remembered and it exists, so it wins over
// "proposta". Apagada's folder was removed, so its proposal is used. With no proposal, or one
// naming the missing "falta", the documents folder is the start.
const StartCase kStartCases[] = {
    {"the kind's folder first", "A", "proposta", "escolhida"},
    {"another kind has none", "B", "proposta", "proposta"},
    {"the kind's folder is gone", "Apagada", "proposta", "proposta"},
    {"nothing proposed", "B", "", kDocuments},
    {"a proposed folder that does not exist", "B", "falta", kDocuments},
};

class FileDialogStartTest : public FileDialogTest, public ::testing::WithParamInterface<StartCase>
{
protected:
    // Apagada's folder is remembered while it exists and only then removed, so the stored entry
    // points at nothing.
    void SetUp() override
    {
        folder(QStringLiteral("proposta"));
        folders.remember(QStringLiteral("A"), folder(QStringLiteral("escolhida")));
        folders.remember(QStringLiteral("Apagada"), folder(QStringLiteral("apagada")));
        QDir(dir.filePath(QStringLiteral("apagada"))).removeRecursively();
    }

    QString path(const char *name) const
    {
        // A pointer comparison: only the kDocuments constant itself, as the cases use it, selects
        // this branch.
        if (name == kDocuments) {
            const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            // Where the documents location is not a folder, the home folder is expected instead.
            return QFileInfo(documents).isDir() ? documents : QDir::homePath();
        }
        // An empty name gives an empty path, so the request proposes no folder.
        return *name ? dir.filePath(QString::fromUtf8(name)) : QString();
    }
};

TEST_P(FileDialogStartTest, StartsInTheKindsLastFolderElseTheProposedOneElseTheDocuments)
{
    const StartCase &c = GetParam();
    FileDialog::Request request(QString::fromUtf8(c.kind), QStringLiteral("Abrir"), kXml);
    request.folder = path(c.folder);
    EXPECT_EQ(FileDialog::startFolder(request), path(c.start));
}

INSTANTIATE_TEST_SUITE_P(, FileDialogStartTest, ::testing::ValuesIn(kStartCases), NameOfCase());

} // namespace

// The folder where a file was chosen is where the next dialog of the kind
// opens, open or save alike, in this run and the next; a dialog of another
// kind keeps its own start.
TEST_F(FileDialogTest, TheNextDialogOfAKindOpensWhereTheLastOneChose)
{
    const QString proposed = folder(QStringLiteral("proposta"));
    const QString chosen = folder(QStringLiteral("outra pasta"));
    FileDialog::Request save(QStringLiteral("Relacionamentos"), QStringLiteral("Exportar"), kXml);
    save.folder = proposed;
    save.fileName = QStringLiteral("despesa.xml");

    // The first save, with nothing remembered for Relacionamentos, opens on the proposed folder
    // with the proposed name and is cancelled.
    const auto first = seeNextDialog();
    EXPECT_EQ(FileDialog::save(nullptr, save), QString()) << "cancelled";
    EXPECT_EQ(first->folder, proposed);
    EXPECT_EQ(first->name, QStringLiteral("despesa.xml"));

    // Typing a full path in another folder and accepting makes that folder the kind's last one.
    answerModal<QFileDialog>([&](QFileDialog &dialog) { typeAndAccept(dialog, chosen + QStringLiteral("/rel.xml")); });
    EXPECT_EQ(FileDialog::save(nullptr, save), chosen + QStringLiteral("/rel.xml"));

    FileDialog::Request open(QStringLiteral("Relacionamentos"), QStringLiteral("Importar"), kXml);
    open.folder = proposed;
    const auto sameKind = seeNextDialog();
    FileDialog::open(nullptr, open);
    EXPECT_EQ(sameKind->folder, chosen);

    FileDialog::Request other(QStringLiteral("ListasSiops"), QStringLiteral("Lista"), kXml);
    other.folder = proposed;
    const auto otherKind = seeNextDialog();
    FileDialog::open(nullptr, other);
    EXPECT_EQ(otherKind->folder, proposed);

    // A second RecentFolders reading the same file stands for the next run; once installed, the
    // same open request starts where the save chose.
    RecentFolders nextRun(dir.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    RecentFolders::install(&nextRun);
    const auto afterRestart = seeNextDialog();
    FileDialog::open(nullptr, open);
    EXPECT_EQ(afterRestart->folder, chosen);
}

// With Qt's Portuguese translation loaded, as the program loads it, nothing
// of the dialog is left in English: the library's type names are not translated.
TEST_F(FileDialogTest, EveryTextIsPortugueseTheFileTypesIncluded)
{
    QTranslator qt;
    // The test stops here if Qt's translation file cannot be loaded from Qt's translations folder,
    // instead of failing later on English texts.
    ASSERT_TRUE(qt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);
    const QString start = folder(QStringLiteral("inicio"));
    QDir().mkpath(start + QStringLiteral("/subpasta"));
    // The subfolder and an empty PDF file give the list two rows, one of each type, whose Type
    // cells are collected below.
    QFile(start + QStringLiteral("/balancete.pdf")).open(QIODevice::WriteOnly);

    QStringList texts;
    answerModal<QFileDialog>([&](QFileDialog &dialog) {
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            texts << label->text();
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            texts << button->text() << button->toolTip();
        auto *view = dialog.findChild<QAbstractItemView *>(QStringLiteral("treeView"));
        const QAbstractItemModel *model = view ? view->model() : nullptr;
        QDeadlineTimer loaded(3000);
        // The file system model lists the folder asynchronously, so events are processed for up to
        // three seconds until both rows appear.
        while (model && model->rowCount(view->rootIndex()) < 2 && !loaded.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int column = 0; model && column < model->columnCount(); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row)
            texts << model->index(row, 2, view->rootIndex()).data().toString();
        dialog.reject();
    });
    FileDialog::Request request(QStringLiteral("Relatorios"), QStringLiteral("Salvar Relatório"), kPdf);
    request.folder = start;
    FileDialog::save(nullptr, request);
    // The translator is a local object, so it is removed before it goes out of scope.
    QCoreApplication::removeTranslator(&qt);

    for (const QString &wanted :
         {QStringLiteral("Examinar:"), QStringLiteral("Nome do arquivo:"), QStringLiteral("Salvar como tipo:"),
          QStringLiteral("Salvar"), QStringLiteral("Cancelar"), QStringLiteral("Tipo"), QStringLiteral("Pasta"),
          QStringLiteral("Arquivo PDF")})
        EXPECT_TRUE(texts.contains(wanted)) << wanted.toStdString() << "\n" << texts.join(u'|').toStdString();
    // Whole-word matches, so an English word is found only as a word of its own, never inside a
    // longer one.
    for (const QString &english : {QStringLiteral("Folder"), QStringLiteral("File"), QStringLiteral("Look in"),
                                   QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Open"),
                                   QStringLiteral("document"), QStringLiteral("Name"), QStringLiteral("Type")})
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(english))))
                << text.toStdString();
}

// Saving a report: a name typed without extension takes the chosen type's,
// and an existing file is replaced only after a "yes"; a "no" shows the
// dialog again.
TEST_F(FileDialogTest, ASavedNameTakesTheTypesExtensionAndReplacingIsAsked)
{
    const QString start = folder(QStringLiteral("relatorios"));
    QFile(start + QStringLiteral("/velho.xlsx")).open(QIODevice::WriteOnly);
    FileDialog::Request request(QStringLiteral("Relatorios"), QStringLiteral("Salvar Relatório"),
                                kPdf + QStringLiteral(";;") + kXlsx);
    request.folder = start;
    request.selectedFilter = kPdf;
    // Turns on both behaviours this test checks: completing the extension and asking before
    // replacing.
    request.completeAndConfirm = true;
    RecordingMessageService &messages = RecordingMessageService::current();
    messages.clear();

    // With PDF selected, "despesa" becomes despesa.pdf; no such file exists, so no message is
    // shown.
    answerModal<QFileDialog>([](QFileDialog &dialog) { typeAndAccept(dialog, QStringLiteral("despesa")); });
    EXPECT_EQ(FileDialog::save(nullptr, request), start + QStringLiteral("/despesa.pdf"));
    EXPECT_TRUE(messages.shown().empty());

    answerModal<QFileDialog>([](QFileDialog &dialog) {
        dialog.selectNameFilter(kXlsx);
        typeAndAccept(dialog, QStringLiteral("velho"));
        // Registered from inside the first answer, so it answers the dialog shown again after the
        // "no" to the replace question.
        answerModal<QFileDialog>([](QFileDialog &again) { typeAndAccept(again, QStringLiteral("novo")); });
    });
    // The message service's answer is set before the call, and the question arrives while save
    // runs.
    messages.answer(ButtonNo);
    EXPECT_EQ(FileDialog::save(nullptr, request), start + QStringLiteral("/novo.xlsx"));
    // The question names the full path with the completed extension and breaks its line with a
    // carriage return.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("O arquivo \"%1/velho.xlsx\" já existe.\rDeseja substituí-lo?").arg(start)});
    EXPECT_EQ(messages.shown().at(0).buttons, ButtonYes | ButtonNo);

    messages.clear();
    // A name typed with its extension is not given it twice; the "yes" replaces the file after one
    // question.
    answerModal<QFileDialog>([](QFileDialog &dialog) { typeAndAccept(dialog, QStringLiteral("velho.xlsx")); });
    messages.answer(ButtonYes);
    EXPECT_EQ(FileDialog::save(nullptr, request), start + QStringLiteral("/velho.xlsx"));
    EXPECT_EQ(messages.shown().size(), 1u);
    messages.clear();
}

namespace {

// What of the file list a dialog cuts short: column titles, the cells of the
// row of the file named, the places at the left, each with the width it
// needs and the width it has.
struct Look
{
    QSize size;
    QStringList cut;
    int rowsSeen = 0;
};

// Waits up to three seconds for the row of fileName, then records each text whose estimated width
// (text plus margins, and icon where drawn) exceeds the room it has.
void lookAt(QFileDialog &dialog, const QString &fileName, Look &look)
{
    look.size = dialog.size();
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    // An ASSERT in a void helper returns from lookAt alone; the caller still goes on and rejects
    // the dialog.
    ASSERT_TRUE(tree && places);
    const QAbstractItemModel *model = tree->model();
    QModelIndex row;
    const QDeadlineTimer listed(3000);
    while (!row.isValid() && !listed.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r)
            if (model->index(r, 0, tree->rootIndex()).data().toString() == fileName)
                row = model->index(r, 0, tree->rootIndex());
    }
    ASSERT_TRUE(row.isValid()) << "the file is not listed";
    // Read once the named row is listed; the size test expects at least the folder and the file.
    look.rowsSeen = model->rowCount(tree->rootIndex());
    const QHeaderView *header = tree->header();
    const QStyle *style = tree->style();
    const int headerMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The focus frame margin plus one pixel, on both sides of a cell.
    const int cellMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    auto check = [&](const QString &text, int needed, int has) {
        if (needed > has)
            look.cut << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed).arg(has);
    };
    for (int column = 0; column < header->count(); ++column) {
        const int width = header->sectionSize(column);
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        check(title, header->fontMetrics().horizontalAdvance(title) + headerMargins, width);
        const QString cell = row.siblingAtColumn(column).data().toString();
        // Only column 0 draws the file's icon, taken as its width plus 4 pixels.
        const int decoration = column == 0 ? tree->iconSize().width() + 4 : 0;
        check(cell, tree->fontMetrics().horizontalAdvance(cell) + cellMargins + decoration, width);
        // A column whose right edge lies past the viewport is cut by the list's edge even when its
        // own width suffices.
        check(title + QStringLiteral(" at the list's edge"), header->sectionViewportPosition(column) + width,
              tree->viewport()->width());
    }
    for (int r = 0; r < places->model()->rowCount(); ++r) {
        const QString place = places->model()->index(r, 0).data().toString();
        // Each place needs its text, its icon with 4 pixels of gap and the cell margins inside the
        // sidebar's viewport width.
        check(place, places->fontMetrics().horizontalAdvance(place) + places->iconSize().width() + 4 + cellMargins,
              places->viewport()->width());
    }
}

// Opens an open dialog of the kind on folder, looks at it, resizes it to
// resizeTo when that is valid, and cancels it.
Look openAndLook(const QString &kind, const QString &folder, const QString &fileName, QSize resizeTo = {})
{
    // look is filled before any resize, so it holds the size the dialog opened with; the resize
    // shows only in the next dialog.
    Look look;
    answerModal<QFileDialog>([&](QFileDialog &dialog) {
        lookAt(dialog, fileName, look);
        if (resizeTo.isValid())
            dialog.resize(resizeTo);
        dialog.reject();
    });
    FileDialog::Request request(kind, QStringLiteral("Importar Arquivos de Relacionamento"), kXml);
    request.folder = folder;
    FileDialog::open(nullptr, request);
    return look;
}

const char *const kReportName = "Relatório de Receitas 2019.xml";

class FileDialogSizeTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        start = folder(QStringLiteral("inicio"));
        QDir().mkpath(start + QStringLiteral("/Exportações"));
        QFile report(start + u'/' + QString::fromUtf8(kReportName));
        report.open(QIODevice::WriteOnly);
        // 28 × 1024 + 300 = 28,972 bytes, about 28.29 KiB, so the size cell needs its decimals.
        report.write(QByteArray(28 * 1024 + 300, 'x'));
    }

    QString start;
};

// The dialogs opened at 639 x 412, where the file list read "Comput…",
// "28,…KiB" and "Data de modificaç": now every title (in Portuguese, as the
// program loads Qt's translation), the row of a 28 KiB file saved today and
// every place read whole, in the formats of the locale the program runs in.
TEST_F(FileDialogSizeTest, OpensWhereTheFileListReadsWhole)
{
    QTranslator qt;
    ASSERT_TRUE(qt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);
    const Look look = openAndLook(QStringLiteral("Relacionamentos"), start, QString::fromUtf8(kReportName));
    QCoreApplication::removeTranslator(&qt);
    EXPECT_TRUE(look.cut.isEmpty()) << look.cut.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GE(look.rowsSeen, 2);
    EXPECT_GT(look.size.width(), 639);
    // Printed so the locale test below can tell which locale the child process ran in.
    std::printf("locale: %s\n", qPrintable(QLocale::system().name()));
}

// The file list writes sizes and dates in the formats of the system locale,
// which a process takes from its environment when it starts: the same test,
// in a test program started under the Brazilian locale.
TEST(FileDialogLocaleTest, TheFileListReadsWholeUnderTheBrazilianLocale)
{
    // Runs this same test program again, filtered to the size test, with LANG and LC_ALL set to
    // pt_BR.UTF-8 before it starts, so its system locale is Brazilian from the outset.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=FileDialogSizeTest.OpensWhereTheFileListReadsWhole")});
    // Up to a minute for the child; its output, merged from both channels, is shown on failure.
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray said = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << said.toStdString();
    // Makes sure the child really ran under pt_BR and did not fall back to another locale.
    EXPECT_TRUE(said.contains("locale: pt_BR")) << said.toStdString();
}

// The size the user gives a dialog is the size of the next one, of any kind,
// in this run and the next.
TEST_F(FileDialogTest, TheSizeTheUserGaveIsTheNextDialogsSize)
{
    const QString start = folder(QStringLiteral("inicio"));
    QFile(start + QStringLiteral("/a.xml")).open(QIODevice::WriteOnly);
    const QSize fallback = openAndLook(QStringLiteral("A"), start, QStringLiteral("a.xml")).size;
    const QSize chosen(fallback.width() - 40, fallback.height() - 30);
    // The dialog resized to chosen was measured at its opening size, so this one reports the
    // default.
    EXPECT_EQ(openAndLook(QStringLiteral("A"), start, QStringLiteral("a.xml"), chosen).size, fallback)
        << "the default until the user changes it";
    // Kind B, never opened before, opens at the size given to kind A's dialog: one size serves all
    // kinds.
    EXPECT_EQ(openAndLook(QStringLiteral("B"), start, QStringLiteral("a.xml")).size, chosen);

    // A fresh RecentFolders over the same file, held by InstalledRecentFolders for the rest of the
    // test, stands for the next run.
    RecentFolders nextRun(dir.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    const InstalledRecentFolders restarted(nextRun);
    EXPECT_EQ(openAndLook(QStringLiteral("A"), start, QStringLiteral("a.xml")).size, chosen);
}

struct StoredSizeCase
{
    const char *name;
    const char *width;
    const char *height;
};

// Values written in place of a stored size; each one is expected to be ignored in favour of the
// default.
const StoredSizeCase kDamagedSizes[] = {
    {"negative", "-700", "500"},     {"huge", "99999", "99999"}, {"text", "largo", "alto"},
    {"one side missing", "700", ""}, {"tiny", "2", "2"},         {"zero", "0", "0"},
};

class FileDialogDamagedSizeTest : public FileDialogTest, public ::testing::WithParamInterface<StoredSizeCase>
{
};

TEST_P(FileDialogDamagedSizeTest, GivesTheDefaultSize)
{
    const StoredSizeCase &c = GetParam();
    const QString start = folder(QStringLiteral("inicio"));
    QFile(start + QStringLiteral("/a.xml")).open(QIODevice::WriteOnly);
    const QSize fallback = openAndLook(QStringLiteral("A"), start, QStringLiteral("a.xml")).size;

    // The damaged width and height go straight into the DIALOGO_ARQUIVOS section of the file and
    // are saved before a fresh RecentFolders reads it.
    IniFile ini(dir.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    ini.writeString(QStringLiteral("DIALOGO_ARQUIVOS"), QStringLiteral("Largura"), QString::fromUtf8(c.width));
    ini.writeString(QStringLiteral("DIALOGO_ARQUIVOS"), QStringLiteral("Altura"), QString::fromUtf8(c.height));
    ini.save();
    RecentFolders stored(dir.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    const InstalledRecentFolders installedStored(stored);
    EXPECT_EQ(openAndLook(QStringLiteral("A"), start, QStringLiteral("a.xml")).size, fallback);
}

INSTANTIATE_TEST_SUITE_P(, FileDialogDamagedSizeTest, ::testing::ValuesIn(kDamagedSizes), NameOfCase());

}
