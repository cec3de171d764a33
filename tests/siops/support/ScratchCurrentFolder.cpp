/*
 * Points the process's current folder at a temporary one while the object lives.
 */
#include "siops/support/ScratchCurrentFolder.h"

#include <QDir>

ScratchCurrentFolder::ScratchCurrentFolder()
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_folder.path());
}

ScratchCurrentFolder::~ScratchCurrentFolder()
{
    // Runs before m_folder is removed.
    QDir::setCurrent(m_previous);
}

QStringList ScratchCurrentFolder::entries() const
{
    return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
