#pragma once

#include "platform/RecentFolders.h"

// Installs a test's remembered folders and puts back, when it goes, those
// installed before (the test program's own, never the user's real file).
class InstalledRecentFolders
{
public:
    explicit InstalledRecentFolders(RecentFolders &folders)
        : m_previous(&RecentFolders::instance())
    {
        RecentFolders::install(&folders);
    }
    ~InstalledRecentFolders() { RecentFolders::install(m_previous); }
    InstalledRecentFolders(const InstalledRecentFolders &) = delete;
    InstalledRecentFolders &operator=(const InstalledRecentFolders &) = delete;

private:
    RecentFolders *m_previous;
};
