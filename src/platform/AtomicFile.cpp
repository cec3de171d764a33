/*
 * Writes a file whole or not at all. Bytes gather in a buffer and are flushed to a hidden
 * temporary file in the target's folder once 64 KiB have gathered. commit() flushes the rest,
 * syncs, closes and renames the temporary file over the target. On any failure, fail() closes and
 * removes the temporary file before throwing, and the destructor does the same for an uncommitted
 * file.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/FileError.h"
#include "platform/TemporaryFiles.h"
#include "platform/WindowsPath.h"

namespace {
constexpr qsizetype kBufferSize = 64 * 1024;
constexpr int kNameAttempts = 100;

// A short hidden name, so that a long target name cannot make it too long, and
// one that no reader of the folder takes for a finished file.
QString temporaryName(const QString &folder)
{
    return folder
           + QStringLiteral("/.gravando-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}
}

AtomicFile::AtomicFile(const QString &path, PathText text)
    : m_path(path)
    , m_local(text == PathText::Windows ? WindowsPath::toLocal(path) : path)
{
    const QString folder = QFileInfo(m_local).absolutePath();
    // A taken name (EEXIST) is retried with a new random name, up to 100 times. Any other error
    // stops the attempts at once.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray name = QFile::encodeName(temporaryName(folder));
        m_fd = TemporaryFiles::create(name);
        if (m_fd >= 0) {
            m_temporary = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    fail("criar", errno);
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::write(const QByteArray &bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= kBufferSize)
        flush();
}

void AtomicFile::commit()
{
    flush();
    if (::fdatasync(m_fd) != 0)
        fail("gravar", errno);
    // m_fd is cleared before close, so a failing close is not closed a second time by discard().
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail("gravar", errno);
    // m_temporary is cleared only after the rename succeeds, so a failed rename still removes the
    // temporary file.
    if (TemporaryFiles::rename(m_temporary, QFile::encodeName(m_local)) != 0)
        fail("gravar", errno);
    m_temporary.clear();
}

void AtomicFile::flush()
{
    const char *data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("gravar", errno);
        }
        data += written;
        left -= written;
    }
    m_buffer.clear();
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        TemporaryFiles::remove(m_temporary);
        m_temporary.clear();
    }
}

void AtomicFile::fail(const char *action, int systemError)
{
    discard();
    throw FileError::failed(QString::fromLatin1(action), m_path, systemError);
}
