#pragma once

#include <functional>
#include <QString>

class QWidget;

// The file dialogs of the list conversion: an existing file to read, a file
// to write. The save dialog does not ask about an existing file; its caller
// does, through the message service. Tests install a chooser that answers in
// the dialogs' place.
class SeletorArquivo
{
public:
    enum class Modo { Abrir, Salvar };
    // The chosen file, empty when the user cancels.
    using Escolha = std::function<QString(QWidget *parent, Modo modo, const QString &titulo, const QString &inicial)>;

    static QString abre(QWidget *parent, const QString &titulo, const QString &inicial);
    static QString salva(QWidget *parent, const QString &titulo, const QString &inicial);
    // An empty chooser restores the platform's dialogs.
    static void instala(Escolha escolha);
};
