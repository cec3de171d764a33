/*
 * Asks for a folder through the installed chooser when one is set, and otherwise through
 * QFileDialog's existing-directory dialog. The chooser is a single function-local static that
 * starts empty.
 */
#include "siops/export/FolderPicker.h"

#include <QFileDialog>

namespace {

FolderPicker::Chooser &installed()
{
    static FolderPicker::Chooser chooser;
    return chooser;
}

}

QString FolderPicker::choose(QWidget *parent, const QString &title, const QString &initial)
{
    if (installed())
        return installed()(parent, title, initial);
    return QFileDialog::getExistingDirectory(parent, title, initial);
}

void FolderPicker::install(Chooser chooser)
{
    installed() = std::move(chooser);
}
