#pragma once

#include <functional>
#include <QString>

class QWidget;

// The folder dialog of the generation screens. Tests install a chooser that
// answers in its place.
class FolderPicker
{
public:
    // The chosen folder, empty when the user cancels.
    using Chooser = std::function<QString(QWidget *parent, const QString &title, const QString &initial)>;

    static QString choose(QWidget *parent, const QString &title, const QString &initial);
    // An empty chooser restores the platform's dialog.
    static void install(Chooser chooser);
};
