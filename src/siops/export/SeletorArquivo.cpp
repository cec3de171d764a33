#include "siops/export/SeletorArquivo.h"

#include <QFileDialog>

namespace {

const QString kFiltroXml = QStringLiteral("Arquivos XML (*.XML *.xml);;Todos os arquivos (*)");

SeletorArquivo::Escolha &instalada()
{
    static SeletorArquivo::Escolha escolha;
    return escolha;
}

}

QString SeletorArquivo::abre(QWidget *parent, const QString &titulo, const QString &inicial)
{
    if (instalada())
        return instalada()(parent, Modo::Abrir, titulo, inicial);
    return QFileDialog::getOpenFileName(parent, titulo, inicial, kFiltroXml);
}

QString SeletorArquivo::salva(QWidget *parent, const QString &titulo, const QString &inicial)
{
    if (instalada())
        return instalada()(parent, Modo::Salvar, titulo, inicial);
    return QFileDialog::getSaveFileName(parent, titulo, inicial, kFiltroXml, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void SeletorArquivo::instala(Escolha escolha)
{
    instalada() = std::move(escolha);
}
