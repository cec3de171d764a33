/*
 * Sends the list conversion's open and save dialogs to an installed chooser when there is one, and
 * otherwise to the platform's FileDialog with an XML filter. The chooser is one function-local
 * static, so install() changes every later call until an empty chooser is installed.
 */
#include "siops/export/FilePicker.h"

#include <QFileInfo>

#include "platform/gui/FileDialog.h"

namespace {

const QString kXmlFilter = QStringLiteral("Arquivos XML (*.XML *.xml);;Todos os arquivos (*)");
// The conversion's two dialogs share the folder they remember.
const QString kDialogKind = QStringLiteral("ListasSiops");

FilePicker::Chooser &installed()
{
    // Default-constructed, so it is empty and tests false until install() sets one.
    static FilePicker::Chooser chooser;
    return chooser;
}

}

QString FilePicker::open(QWidget *parent, const QString &title, const QString &initial)
{
    if (installed())
        return installed()(parent, Mode::Open, title, initial);
    FileDialog::Request request(kDialogKind, title, kXmlFilter);
    request.folder = initial;
    return FileDialog::open(parent, request);
}

QString FilePicker::save(QWidget *parent, const QString &title, const QString &initial)
{
    if (installed())
        return installed()(parent, Mode::Save, title, initial);
    // initial is a proposed file, split so the dialog opens in its folder with its name filled in:
    // "C:/out/lista.xml" gives folder "C:/out" and name "lista.xml".
    const QFileInfo proposed(initial);
    FileDialog::Request request(kDialogKind, title, kXmlFilter);
    request.folder = proposed.path();
    request.fileName = proposed.fileName();
    return FileDialog::save(parent, request);
}

void FilePicker::install(Chooser chooser)
{
    installed() = std::move(chooser);
}
