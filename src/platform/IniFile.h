#pragma once

#include <utility>

#include <QByteArrayList>
#include <QString>

// An INI file read and written the way Windows does it, since the
// installation's own programs read the same files:
// - section and key names match without regard to letter case;
// - only the first section of a name counts: a later header with the same
//   name, and the keys under it, are ignored;
// - the first of repeated keys wins;
// - blanks around names and values are dropped, and a value enclosed in a
//   pair of double (or single) quotes loses them;
// - values are Windows-1252 text; a missing file reads as empty.
// Writing changes the one line of the key in place (or adds the key at the
// end of its section, or the section at the end of the file) and keeps every
// other line as it was; save() writes the file whole, with CR LF line ends.
// The path is a Windows path text, mapped when the file is opened.
class IniFile
{
public:
    explicit IniFile(const QString &path);
    ~IniFile();

    // The default when the key is absent; an empty text when it is present but empty.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    // Throws FileError when the file cannot be written; an earlier file stays as it was then.
    void save();

    const QString &path() const { return m_path; }

private:
    // Lines [begin, end) of the first section named section (the header excluded); begin -1 when there is none.
    std::pair<qsizetype, qsizetype> sectionLines(const QString &section) const;
    // The first line of the key among lines [begin, end), -1 when there is none.
    qsizetype keyLine(qsizetype begin, qsizetype end, const QString &key) const;

    QString m_path;
    QByteArrayList m_lines; // without their line ends
};
