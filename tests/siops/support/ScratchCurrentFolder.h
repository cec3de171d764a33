#pragma once

#include <QString>
#include <QTemporaryDir>

// While it lives, the process's current folder is a new, empty one, which
// takes what the code under test writes there; the previous current folder
// comes back when it goes. Declare it before whatever writes there on its
// way out (a screen that saves a file when it is destroyed).
class ScratchCurrentFolder
{
public:
    ScratchCurrentFolder();
    ~ScratchCurrentFolder();
    ScratchCurrentFolder(const ScratchCurrentFolder &) = delete;
    ScratchCurrentFolder &operator=(const ScratchCurrentFolder &) = delete;

    // The folder, with a trailing "/".
    QString path() const { return m_folder.path() + QStringLiteral("/"); }
    // Every entry of the folder, hidden ones included, by name.
    QStringList entries() const;

private:
    QString m_previous;
    QTemporaryDir m_folder;
};
