#include <clocale>
#include <memory>

#include <QApplication>
#include <QMainWindow>

#include "data/Tdm.h"
#include "platform/AppError.h"
#include "platform/ApplicationControl.h"
#include "platform/MessageService.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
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

    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.showMaximized();
    const int result = app.exec();
    return ApplicationControl::terminationRequested() ? 1 : result;
}
