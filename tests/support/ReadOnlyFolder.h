#pragma once

#include <QString>

// While it lives, a folder of the tests takes no new file: its permissions
// leave writing out, and when the tests run as root (whom permissions do not
// bind) the calling thread also sets aside its power to override them. Both
// come back when it goes. Keep it to the stretch that must fail to write
// there, on the thread that writes.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // Whether a file could be created there now (false is what the tests count on).
    bool writable() const;

private:
    QString m_path;
    bool m_capabilitiesLowered = false;
    unsigned m_effective[2] = {};
};
