#pragma once

#include <QByteArray>
#include <QString>

// A file written whole or not at all. The bytes go to a temporary file in the
// target's folder, which takes the target's name only when commit() succeeds;
// until then a file of that name keeps what it held. Destroyed without a
// commit (an error, an exception on the way) it removes the temporary file,
// and so does a forced exit of the process (ForcedExit).
// Every failure throws FileError naming the target, with the reason in
// Portuguese: "criar" when the file cannot be made, "gravar" afterwards.
//
//     AtomicFile file(path);        // a Windows path text, mapped here
//     file.write(bytes);
//     file.commit();
class AtomicFile
{
public:
    // How the path is written: an installation's Windows path text, or a name
    // of this machine as a file dialog gives it, which is taken as it is.
    enum class PathText { Windows, Local };

    explicit AtomicFile(const QString &path, PathText text = PathText::Windows);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void write(const QByteArray &bytes);
    // Writes what is buffered, puts it on the disk and renames the file into place.
    void commit();

    // The target as this machine names it.
    const QString &localPath() const { return m_local; }

private:
    void flush();
    void discard();
    [[noreturn]] void fail(const char *action, int systemError);

    QString m_path;
    QString m_local;
    QByteArray m_temporary; // local name of the temporary file, as the system takes it
    QByteArray m_buffer;
    int m_fd = -1;
};
