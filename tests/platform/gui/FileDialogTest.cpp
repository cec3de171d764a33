#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include "platform/RecentFolders.h"
#include "platform/gui/FileDialog.h"
#include "support/CaseName.h"
#include "support/FileDialogAnswer.h"
#include "support/InstalledRecentFolders.h"
#include "support/ModalAnswer.h"
#include "support/RecordingMessageService.h"

namespace {
class FileDialogTest : public ::testing::Test
{
protected:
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
std::shared_ptr<Seen> seeNextDialog()
{
    auto seen = std::make_shared<Seen>();
    answerModal<QFileDialog>([seen](QFileDialog &dialog) {
        seen->folder = dialog.directory().absolutePath();
        if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            seen->name = edit->text();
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
    void SetUp() override
    {
        folder(QStringLiteral("proposta"));
        folders.remember(QStringLiteral("A"), folder(QStringLiteral("escolhida")));
        folders.remember(QStringLiteral("Apagada"), folder(QStringLiteral("apagada")));
        QDir(dir.filePath(QStringLiteral("apagada"))).removeRecursively();
    }

    QString path(const char *name) const
    {
        if (name == kDocuments) {
            const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            return QFileInfo(documents).isDir() ? documents : QDir::homePath();
        }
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

    const auto first = seeNextDialog();
    EXPECT_EQ(FileDialog::save(nullptr, save), QString()) << "cancelled";
    EXPECT_EQ(first->folder, proposed);
    EXPECT_EQ(first->name, QStringLiteral("despesa.xml"));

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
    ASSERT_TRUE(qt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);
    const QString start = folder(QStringLiteral("inicio"));
    QDir().mkpath(start + QStringLiteral("/subpasta"));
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
    QCoreApplication::removeTranslator(&qt);

    for (const QString &wanted :
         {QStringLiteral("Examinar:"), QStringLiteral("Nome do arquivo:"), QStringLiteral("Salvar como tipo:"),
          QStringLiteral("Salvar"), QStringLiteral("Cancelar"), QStringLiteral("Tipo"), QStringLiteral("Pasta"),
          QStringLiteral("Arquivo PDF")})
        EXPECT_TRUE(texts.contains(wanted)) << wanted.toStdString() << "\n" << texts.join(u'|').toStdString();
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
    request.completeAndConfirm = true;
    RecordingMessageService &messages = RecordingMessageService::current();
    messages.clear();

    answerModal<QFileDialog>([](QFileDialog &dialog) { typeAndAccept(dialog, QStringLiteral("despesa")); });
    EXPECT_EQ(FileDialog::save(nullptr, request), start + QStringLiteral("/despesa.pdf"));
    EXPECT_TRUE(messages.shown().empty());

    answerModal<QFileDialog>([](QFileDialog &dialog) {
        dialog.selectNameFilter(kXlsx);
        typeAndAccept(dialog, QStringLiteral("velho"));
        answerModal<QFileDialog>([](QFileDialog &again) { typeAndAccept(again, QStringLiteral("novo")); });
    });
    messages.answer(ButtonNo);
    EXPECT_EQ(FileDialog::save(nullptr, request), start + QStringLiteral("/novo.xlsx"));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("O arquivo \"%1/velho.xlsx\" já existe.\rDeseja substituí-lo?").arg(start)});
    EXPECT_EQ(messages.shown().at(0).buttons, ButtonYes | ButtonNo);

    messages.clear();
    answerModal<QFileDialog>([](QFileDialog &dialog) { typeAndAccept(dialog, QStringLiteral("velho.xlsx")); });
    messages.answer(ButtonYes);
    EXPECT_EQ(FileDialog::save(nullptr, request), start + QStringLiteral("/velho.xlsx"));
    EXPECT_EQ(messages.shown().size(), 1u);
    messages.clear();
}
