#pragma once

#include <functional>
#include <QString>

class QWidget;

// The file dialogs of the list conversion: an existing file to read, a file
// to write. The save dialog does not ask about an existing file; its caller
// does, through the message service. Tests install a chooser that answers in
// the dialogs' place.
class FilePicker
{
public:
    enum class Mode { Open, Save };
    // The chosen file, empty when the user cancels.
    using Chooser = std::function<QString(QWidget *parent, Mode mode, const QString &title, const QString &initial)>;

    static QString open(QWidget *parent, const QString &title, const QString &initial);
    static QString save(QWidget *parent, const QString &title, const QString &initial);
    // An empty chooser restores the platform's dialogs.
    static void install(Chooser chooser);
};
