// Starts the program on the installation beside this executable, as the
// program itself starts, and saves one picture of the whole screen per entry
// of kScreens into the folder given. A picture that comes out blank, or the
// same as the bare main window's, fails the run; an entry whose screen the
// program does not have yet is skipped with a notice.
//
// Usage: screen_tour OUTPUT_FOLDER   (in an X server: scripts/screenshot runs it in Xvfb on a fresh demo)
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QComboBox>
#include <QLineEdit>

#include "ScreenWiring.h"
#include "Startup.h"
#include "db/FirebirdRoot.h"
#include "components/TEvGauge.h"
#include "data/BaseDados.h"
#include "data/InstallationPaths.h"
#include "data/Tdm.h"
#include "data/TfrmAppException.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/WindowsPath.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/MeruApplication.h"
#include "siops/common/BimesterCombo.h"
#include "siops/reports/BimesterList.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/TFrmErros.h"
#include "siops/common/TFrmPesquisaEmpresa.h"
#include "siops/common/TfrmAguardeVista.h"
#include "siops/export/TfrmGerarAnual.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/relate/TFLista.h"
#include "siops/relate/TFRelacionar.h"
#include "siops/reports/TfrmRelSiops.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"

namespace {

using Screens = TfrmPrincipalSIOPS2019::Screens;

// Calls the main window's opener of a screen; false when no screen is wired to it yet.
template <typename Opener, typename... Args>
bool call(const Opener &opener, Args... args)
{
    if (!opener)
        return false;
    opener(args...);
    return true;
}

bool openMenu(TfrmPrincipalSIOPS2019 &window, const QString &title)
{
    for (QAction *action : window.menuBar()->actions()) {
        if (action->text() == title && action->isVisible()) {
            window.menuBar()->setActiveAction(action);
            return true;
        }
    }
    return false;
}

// A picture an entry took itself, at a moment the tour's waiting would miss.
QImage takenByTheEntry;

QImage grabWholeScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

// Answers every box with its first button, so a run needs nobody.
class AnswerEveryBox : public MessageService
{
public:
    MessageButton show(const MessageRequest &) override { return ButtonOk; }
};

// Presses the screen's start button and takes the picture while the run is
// under way, once its status list has that many rows: the run repaints at each
// row, and a polling timer takes the picture then. Every box is answered.
void pictureMidRun(QPushButton *start, QTreeWidget *list, int rows, const std::function<bool()> &running)
{
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (running() && list && list->topLevelItemCount() >= rows) {
            takenByTheEntry = grabWholeScreen();
            poll.stop();
        }
    });
    AnswerEveryBox answers;
    MessageService::install(&answers);
    poll.start();
    start->click();
    MessageService::install(nullptr);
}

// An empty scratch folder for a run's files.
QString scratchOutput()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("siops-tour-output/"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// A real first-bimester run of the demo, pictured while it writes its files.
bool bimonthlyMidRun(TfrmPrincipalSIOPS2019 &window)
{
    if (!call(window.screens.openBimonthly) || !frmGerarBimestral)
        return false;
    const QString folder = scratchOutput();
    frmGerarBimestral->cboReferencia->setCurrentIndex(0);
    frmGerarBimestral->edCaminho->setText(folder);
    pictureMidRun(frmGerarBimestral->btnGeraArq, frmGerarBimestral->lstStatus, 3,
                  [] { return frmGerarBimestral && frmGerarBimestral->running(); });
    QDir(folder).removeRecursively();
    return true;
}

// A real annual run of the demo, pictured at its expense passes: the status
// label among the options, the rows with their pictures, the gauge strip.
bool annualMidRun(TfrmPrincipalSIOPS2019 &window)
{
    if (!call(window.screens.openAnnual) || !frmGerarAnual)
        return false;
    const QString folder = scratchOutput();
    frmGerarAnual->edCaminho->setText(folder);
    frmGerarAnual->edIBGE->setText(QStringLiteral("5203609"));
    frmGerarAnual->edVersao->setText(QStringLiteral("2.1.3"));
    pictureMidRun(frmGerarAnual->btnGeraArq, frmGerarAnual->lstStatus, 4,
                  [] { return frmGerarAnual && frmGerarAnual->running(); });
    QDir(folder).removeRecursively();
    return true;
}

// The bimonthly screen with its list of bimesters dropped down.
bool bimonthlyBimesters(TfrmPrincipalSIOPS2019 &window)
{
    if (!call(window.screens.openBimonthly) || !frmGerarBimestral)
        return false;
    frmGerarBimestral->cboReferencia->showPopup();
    return true;
}

bool waitWindowWithProgress()
{
    auto *wait = new TfrmAguardeVista;
    wait->setTag(TfrmAguardeVista::kProgressModeTag);
    wait->Progress()->setRange(0, 100);
    wait->Progress()->setValue(60);
    wait->Lmens1()->setText(QStringLiteral("Gerando arquivos..."));
    wait->show();
    return true;
}

// The sixth bimester's expense report of the demo in its preview, which the tour pictures and closes.
bool reportPreview()
{
    TfrmRelSiops dialog(frmPrincipalSIOPS2019);
    dialog.cboReferencia->setCurrentIndex(5);
    dialog.rbExpense->setChecked(true);
    dialog.show();
    dialog.BtnImprimir->click();
    return true;
}

template <typename Dialog>
bool modal(const std::function<void(Dialog &)> &prepare = {})
{
    Dialog dialog(frmPrincipalSIOPS2019);
    if (prepare)
        prepare(dialog);
    dialog.exec();
    return true;
}

// The file dialog of the relation import, started in the folder of the code lists, whose files fill its list.
bool openDialog()
{
    FileDialog::Request request(QStringLiteral("Listas"), QStringLiteral("Importar Arquivos de Relacionamento"),
                                QStringLiteral("Arquivos de Exportação (*.xml *.XML)"));
    request.folder =
        QFileInfo(WindowsPath::toLocal(SiopsCodeList::pathInQuadrel(SiopsCodeList::Revenue2018))).absolutePath();
    FileDialog::open(frmPrincipalSIOPS2019, request);
    return true;
}

void press(QWidget *target, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QCoreApplication::sendEvent(target, &up);
}

// The report dialog with the third bimester chosen from the keyboard: F4
// drops the list down, Down twice and Enter in the pop-up take the third.
bool reportDialogFromTheKeyboard()
{
    return modal<TfrmRelSiops>([](TfrmRelSiops &dialog) {
        QTimer::singleShot(300, &dialog, [&dialog] {
            BimesterList *list = dialog.cboReferencia;
            list->setFocus();
            press(list, Qt::Key_F4);
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
                press(list->view(), key);
        });
    });
}

// The expense page with twelve-digit codes: in the current (bold) row the
// category code a clerk once saw cut, in the next one the widest digits.
bool relatingWithLongestCodes()
{
    return modal<TFRelacionar>([](TFRelacionar &dialog) {
        dialog.openPage(RelatingPage::Expense);
        QTimer::singleShot(200, &dialog, [&dialog] {
            ClientDataSet &expenses = dialog.cdsDESPESA();
            const auto setCodes = [&expenses](const QString &catec) {
                expenses.Edit();
                expenses.FieldByName(QStringLiteral("CATEC")).setAsString(catec);
                expenses.FieldByName(QStringLiteral("CONTA_SIOPS_2016")).setAsString(QStringLiteral("888888888888"));
                expenses.Post();
            };
            expenses.First();
            setCodes(QStringLiteral("111204310000"));
            expenses.Next();
            setCodes(QStringLiteral("888888888888"));
            // Only for the picture: nothing is left to save when the tour closes the dialog.
            expenses.MergeChangeLog();
            expenses.First();
        });
    });
}

struct Screen
{
    const char *file;
    std::function<bool(TfrmPrincipalSIOPS2019 &)> open;
};

// One line per screen. Modal dialogs may block in open(): the picture is
// taken, and the dialog closed, from inside their own event loop.
const Screen kScreens[] = {
    {"01-principal.png", [](auto &) { return true; }},
    {"02-principal-menu-aberto.png", [](auto &w) { return openMenu(w, QStringLiteral("Relacionamento das Tabelas")); }},
    {"03-bimestral-em-execucao.png", bimonthlyMidRun},
    {"03b-bimestral-lista-aberta.png", bimonthlyBimesters},
    {"04-aguarde.png", [](auto &) { return waitWindowWithProgress(); }},
    {"05-relacionamento-receita.png", [](auto &w) { return call(w.screens.openRelate, 0); }},
    {"06-relacionamento-despesa.png", [](auto &w) { return call(w.screens.openRelate, 1); }},
    {"06b-relacionamento-despesa-codigos-longos.png", [](auto &) { return relatingWithLongestCodes(); }},
    {"07-fonte-stn.png", [](auto &w) { return call(w.screens.openFundSources); }},
    {"08-relatorios.png", [](auto &w) { return call(w.screens.openReports); }},
    {"08a-relatorios-bimestre-pelo-teclado.png", [](auto &) { return reportDialogFromTheKeyboard(); }},
    {"08b-relatorio-previa.png", [](auto &) { return reportPreview(); }},
    {"09-configuracoes.png", [](auto &w) { return call(w.screens.openSettings); }},
    {"10-vinculos.png", [](auto &w) { return call(w.screens.openVinculo); }},
    {"11-anual-em-execucao.png", annualMidRun},
    {"12-conversao-xml.png", [](auto &w) { return call(w.screens.openConversion); }},
    {"13-lista-codigos.png",
     [](auto &) {
         return modal<TFLista>([](TFLista &picker) {
             picker.Arquivo = SiopsCodeList::pathInQuadrel(SiopsCodeList::Revenue2018);
             picker.pNomeCaption()->setText(QStringLiteral("Lista de Códigos da Receita do SIOPS"));
         });
     }},
    {"14-pesquisa-entidade.png", [](auto &) { return modal<TFrmPesquisaEmpresa>(); }},
    {"15-lista-erros.png",
     [](auto &) {
         return modal<TFrmErros>([](TFrmErros &errors) {
             errors.Memo1()->setPlainText(
                 QStringLiteral("Conta 4.1.1.1.2.01 sem código SIOPS\nFicha 125 sem fonte STN"));
         });
     }},
    {"16-abrir-arquivo.png", [](auto &) { return openDialog(); }},
};

double spread(const QImage &picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0, squares = 0;
    const double n = double(gray.width()) * gray.height();
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            sum += row[x];
            squares += double(row[x]) * row[x];
        }
    }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean)) / 255.0;
}

// Closes what an entry opened: pop-ups, the modal dialog, the open screen, loose windows.
void closeWhatIsOpen(TfrmPrincipalSIOPS2019 &window)
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    window.menuBar()->setActiveAction(nullptr);
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    window.closeVisibleActiveChild();
    delete frmAguardeVista;
}

class Tour
{
public:
    Tour(TfrmPrincipalSIOPS2019 &window, const QString &folder)
        : m_window(window)
        , m_folder(folder)
    {}

    int run()
    {
        QDir().mkpath(m_folder);
        for (const Screen &screen : kScreens)
            shoot(screen);
        return m_failures;
    }

private:
    void shoot(const Screen &screen)
    {
        const QString path = m_folder + QLatin1Char('/') + QLatin1String(screen.file);
        QFile::remove(path);
        QImage picture;
        bool opening = true;
        int quietTicks = 0;
        QTimer watch;
        watch.setInterval(50);
        // Waits until the screen has opened (its modal loop runs, or its opener has returned) and has settled.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (opening && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                return;
            if (++quietTicks < 16)
                return;
            watch.stop();
            picture = grabScreen();
            closeWhatIsOpen(m_window);
        });
        watch.start();
        takenByTheEntry = QImage();
        const bool exists = screen.open(m_window);
        opening = false;
        if (!exists) {
            watch.stop();
            std::printf("skipped: %s (the program has no such screen yet)\n", screen.file);
            return;
        }
        if (!takenByTheEntry.isNull()) {
            watch.stop();
            picture = takenByTheEntry;
            closeWhatIsOpen(m_window);
        }
        QElapsedTimer limit;
        limit.start();
        while (picture.isNull() && limit.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        check(screen.file, picture, path);
    }

    void check(const char *file, const QImage &picture, const QString &path)
    {
        if (picture.isNull()) {
            fail(file, "no picture was taken");
            return;
        }
        picture.save(path);
        const double s = spread(picture);
        if (s < 0.02)
            fail(file, QStringLiteral("blank picture (spread %1)").arg(s).toUtf8().constData());
        else if (!m_first.isNull() && picture == m_first)
            fail(file, "the same picture as the main window alone: the screen did not show");
        else
            std::printf("%s\n", qPrintable(path));
        if (m_first.isNull())
            m_first = picture;
    }

    void fail(const char *file, const char *why)
    {
        std::fprintf(stderr, "%s: %s\n", file, why);
        ++m_failures;
    }

    QImage grabScreen() const { return grabWholeScreen(); }

    TfrmPrincipalSIOPS2019 &m_window;
    QString m_folder;
    QImage m_first;
    int m_failures = 0;
};

} // namespace

int main(int argc, char **argv)
{
    MeruApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SIOPS"));
    QApplication::setApplicationVersion(QStringLiteral(MERU_VERSION));
    installQtTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    if (!prepareFirebird(db::FirebirdRoot::userFolder()))
        return 1;
    Tdm module;
    NOME_USUARIO =
        IniFile(MeruIniPath()).readString(QStringLiteral("LOGIN"), QStringLiteral("Usuario"), QStringLiteral("ADMIN"));
    TfrmPrincipalSIOPS2019 window(QCoreApplication::arguments().mid(0, 1));
    wireScreens(window);
    InstalaTratamentoExcecao();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();

    Tour tour(window, QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    QTimer::singleShot(500, [&] {
        failures = tour.run();
        QApplication::quit();
    });
    app.exec();
    return failures == 0 ? 0 : 1;
}
