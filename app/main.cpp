#include <clocale>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt formats with the user's locale; C and C++ library code keeps the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SIOPS"));
    return app.exec();
}
