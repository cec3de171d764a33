#include "siops/relate/RelationFileDialog.h"

#include <QFileInfo>

#include "platform/MessageService.h"
#include "platform/WindowsPath.h"
#include "platform/gui/FileDialog.h"
#include "siops/relate/RelationFile.h"

const QString RelationFileDialog::Filter = QStringLiteral("Arquivos de Exportação (*.xml *.XML)");

namespace {

RelationFileDialog::Chooser &installed()
{
    static RelationFileDialog::Chooser chooser;
    return chooser;
}

}

QString RelationFileDialog::choose(QWidget *parent, Mode mode, const QString &title)
{
    if (installed())
        return installed()(parent, mode, title);
    // Export and import share the folder they remember. The name written may
    // differ from the name typed: the question about replacing comes later,
    // about the right file.
    FileDialog::Request request(QStringLiteral("Relacionamentos"), title, Filter);
    return mode == Mode::Open ? FileDialog::open(parent, request) : FileDialog::save(parent, request);
}

QString RelationFileDialog::exportFile(QWidget *parent)
{
    const QString chosen = choose(parent, Mode::Save, QStringLiteral("Exportar Arquivos de Relacionamento"));
    if (chosen.isEmpty())
        return {};
    const QString file = RelationFile::withXmlSuffix(chosen);
    if (QFileInfo::exists(file)
        && showMessage(
               QStringLiteral("Atenção"),
               QStringLiteral("O arquivo \"%1\" já existe.\rDeseja substituí-lo?").arg(WindowsPath::forMessage(file)),
               MessageIcon::Question, ButtonYes | ButtonNo, parent)
               != ButtonYes)
        return {};
    return file;
}

QString RelationFileDialog::importFile(QWidget *parent)
{
    const QString chosen = choose(parent, Mode::Open, QStringLiteral("Importar Arquivos de Relacionamento"));
    // Something there that is no regular file (a pipe, a device) is the reader's to refuse, with its reason.
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return {};
    return chosen;
}

void RelationFileDialog::install(Chooser chooser)
{
    installed() = std::move(chooser);
}
