#pragma once

#include <functional>

#include <QString>

class QWidget;

// The file dialogs of the relation files: "Exportar Arquivos de
// Relacionamento" and "Importar Arquivos de Relacionamento", both showing the
// files ending in .xml, in either case. Tests install a chooser that answers
// in the dialogs' place.
class RelationFileDialog
{
public:
    enum class Mode { Open, Save };
    // The chosen file, empty when the user cancels.
    using Chooser = std::function<QString(QWidget *parent, Mode mode, const QString &title)>;

    static const QString Filter; // "Arquivos de Exportação (*.xml *.XML)"

    // The file to export to, ".xml" appended when its name holds ".XML"
    // nowhere; when that file exists, the user is asked before it is
    // replaced. Empty when the user cancels either question.
    static QString exportFile(QWidget *parent);
    // The file to import; empty when the user cancels or names a file that
    // does not exist. A name of something other than a regular file comes
    // back as it is, for the reader to refuse with its reason.
    static QString importFile(QWidget *parent);
    // An empty chooser restores the platform's dialogs.
    static void install(Chooser chooser);

private:
    static QString choose(QWidget *parent, Mode mode, const QString &title);
};
