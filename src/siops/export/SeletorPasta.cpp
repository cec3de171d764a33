/*
 * Asks for a folder through the installed chooser when one is set, and otherwise through
 * QFileDialog's existing-directory dialog. The chooser is one function-local static, empty until
 * instala() sets it.
 */
#include "siops/export/SeletorPasta.h"

#include <QFileDialog>

namespace {

SeletorPasta::Escolha &instalada()
{
    static SeletorPasta::Escolha escolha;
    return escolha;
}

}

QString SeletorPasta::escolhe(QWidget *parent, const QString &titulo, const QString &inicial)
{
    if (instalada())
        return instalada()(parent, titulo, inicial);
    return QFileDialog::getExistingDirectory(parent, titulo, inicial);
}

void SeletorPasta::instala(Escolha escolha)
{
    instalada() = std::move(escolha);
}
