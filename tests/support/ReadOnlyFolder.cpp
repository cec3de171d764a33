/*
 * Sets the folder to mode 0555. When running as root, it also clears three permission-override
 * capabilities from the calling thread's effective set, saving that set first. The destructor
 * writes the saved effective sets back and sets the folder to 0755. writable() checks the result
 * by creating a probe file and removing it again.
 */
#include "support/ReadOnlyFolder.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>

namespace {

bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// All three capabilities are numbered below 32, so they sit in data[0], the only word masked.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

}

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : m_path(path)
{
    chmod(QFile::encodeName(m_path).constData(), 0555);
    __user_cap_data_struct data[2]{};
    if (geteuid() == 0 && capabilities(data, false)) {
        m_effective[0] = data[0].effective;
        m_effective[1] = data[1].effective;
        // Only the effective set changes and the permitted set stays, which is what lets the
        // destructor raise them again.
        data[0].effective &= ~kOverrides;
        m_capabilitiesLowered = capabilities(data, true);
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_capabilitiesLowered) {
        __user_cap_data_struct data[2]{};
        capabilities(data, false);
        data[0].effective = m_effective[0];
        data[1].effective = m_effective[1];
        capabilities(data, true);
    }
    // Mode 0755 is set whatever the folder's mode was before.
    chmod(QFile::encodeName(m_path).constData(), 0755);
}

bool ReadOnlyFolder::writable() const
{
    const QByteArray probe = QFile::encodeName(m_path + QStringLiteral("/.probe"));
    // O_EXCL keeps a file already there under that name from counting as a successful write.
    const int fd = open(probe.constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.constData());
    return true;
}
