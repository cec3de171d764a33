/*
 * Sends the list conversion's open and save dialogs to an installed chooser when one is set, and
 * otherwise to the platform's FileDialog filtered for XML. The chooser is one function-local
 * static, so instala() changes every later call until an empty chooser is installed.
 */
#include "siops/export/SeletorArquivo.h"

#include <QFileInfo>

#include "platform/gui/FileDialog.h"

namespace {

const QString kFiltroXml = QStringLiteral("Arquivos XML (*.XML *.xml);;Todos os arquivos (*)");
// The conversion's two dialogs share the folder they remember.
const QString kTipoDialogo = QStringLiteral("ListasSiops");

SeletorArquivo::Escolha &instalada()
{
    // Default-constructed, so it starts empty and tests false until instala() sets one.
    static SeletorArquivo::Escolha escolha;
    return escolha;
}

}

QString SeletorArquivo::abre(QWidget *parent, const QString &titulo, const QString &inicial)
{
    if (instalada())
        return instalada()(parent, Modo::Abrir, titulo, inicial);
    FileDialog::Request request(kTipoDialogo, titulo, kFiltroXml);
    request.folder = inicial;
    return FileDialog::open(parent, request);
}

QString SeletorArquivo::salva(QWidget *parent, const QString &titulo, const QString &inicial)
{
    if (instalada())
        return instalada()(parent, Modo::Salvar, titulo, inicial);
    // inicial is a proposed file, split so the dialog opens in its folder with its name prefilled:
    // "C:/out/lista.xml" gives folder "C:/out" and name "lista.xml".
    const QFileInfo proposto(inicial);
    FileDialog::Request request(kTipoDialogo, titulo, kFiltroXml);
    request.folder = proposto.path();
    request.fileName = proposto.fileName();
    return FileDialog::save(parent, request);
}

void SeletorArquivo::instala(Escolha escolha)
{
    instalada() = std::move(escolha);
}
