#pragma once

#include <functional>
#include <QString>

class QWidget;

// The folder dialog of the generation screens. Tests install a chooser that
// answers in its place.
class SeletorPasta
{
public:
    // The chosen folder, empty when the user cancels.
    using Escolha = std::function<QString(QWidget *parent, const QString &titulo, const QString &inicial)>;

    static QString escolhe(QWidget *parent, const QString &titulo, const QString &inicial);
    // An empty chooser restores the platform's dialog.
    static void instala(Escolha escolha);
};
