#include <clocale>
#include <memory>

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>

#include "data/BaseDados.h"
#include "data/InstallationPaths.h"
#include "data/Tdm.h"
#include "data/TdmPCASP.h"
#include "data/TfrmAppException.h"
#include "db/FirebirdRoot.h"
#include "platform/ApplicationControl.h"
#include "platform/IniFile.h"
#include "platform/gui/MeruApplication.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"

#include "ScreenWiring.h"
#include "Startup.h"

int main(int argc, char **argv)
{
    MeruApplication app(argc, argv);
    // Qt formats with the user's locale; C and C++ library code keeps the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SIOPS"));
    QApplication::setApplicationVersion(QStringLiteral(MERU_VERSION));
    installQtTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    // After a signal the program ends with the signal's code, whatever else ended it.
    const auto exitCode = [](int otherwise) {
        return ApplicationControl::shuttingDown() ? ApplicationControl::shutdownExitCode() : otherwise;
    };
    watchTerminationSignals();
    if (!prepareFirebird(db::FirebirdRoot::userFolder()))
        return exitCode(1);
    const std::unique_ptr<Tdm> module = createDataModule();
    watchTerminationSignals();
    if (!module || ApplicationControl::terminationRequested())
        return exitCode(1);

    NOME_USUARIO =
        IniFile(MeruIniPath()).readString(QStringLiteral("LOGIN"), QStringLiteral("Usuario"), QStringLiteral("ADMIN"));
    TfrmPrincipalSIOPS2019 window(QCoreApplication::arguments());
    wireScreens(window);
    InstalaTratamentoExcecao();
    TdmPCASP pcaspModule;
    // Without a window manager a maximised window keeps its size; fill the screen first.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // A signal taken before the loop runs has ended no loop yet.
    const int result = ApplicationControl::shuttingDown() ? 0 : app.exec();
    return exitCode(ApplicationControl::terminationRequested() ? 1 : result);
}
