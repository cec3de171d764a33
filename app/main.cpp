#include <clocale>
#include <memory>

#include <QApplication>
#include <QScreen>

#include "data/BaseDados.h"
#include "data/Caminhos.h"
#include "data/Tdm.h"
#include "data/TdmPCASP.h"
#include "data/TfrmAppException.h"
#include "platform/AppError.h"
#include "platform/ApplicationControl.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/gui/MeruApplication.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"

#include "ScreenWiring.h"

int main(int argc, char **argv)
{
    MeruApplication app(argc, argv);
    // Qt formats with the user's locale; C and C++ library code keeps the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SIOPS"));
    QApplication::setApplicationVersion(QStringLiteral(MERU_VERSION));

    std::unique_ptr<Tdm> module;
    try {
        module = std::make_unique<Tdm>();
    } catch (const std::exception &error) {
        // The user has already been told when the year's database is missing.
        if (!ApplicationControl::terminationRequested())
            showMessage(QStringLiteral("Erro"), QString::fromUtf8(error.what()), MessageIcon::Error);
        return 1;
    }
    if (ApplicationControl::terminationRequested())
        return 1;

    NOME_USUARIO = IniFile(CaminhoMeruIni()).readString(QStringLiteral("LOGIN"), QStringLiteral("Usuario"),
                                                         QStringLiteral("ADMIN"));
    TfrmPrincipalSIOPS2019 window(QCoreApplication::arguments());
    wireScreens(window);
    InstalaTratamentoExcecao();
    TdmPCASP pcaspModule;
    // Without a window manager a maximised window keeps its size; fill the screen first.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    const int result = app.exec();
    return ApplicationControl::terminationRequested() ? 1 : result;
}
