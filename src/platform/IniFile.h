#pragma once

#include <memory>

#include <QString>

// An INI file read the way Windows reads it, since the installation's own
// programs read the same files:
// - section and key names match without regard to letter case;
// - only the first section of a name counts: a later header with the same
//   name, and the keys under it, are ignored;
// - the first of repeated keys wins;
// - blanks around names and values are dropped, and a value enclosed in a
//   pair of double (or single) quotes loses them;
// - values are Windows-1252 text; a missing file reads as empty, and so
//   does one that cannot be read or is no regular file (RegularFile).
// save() writes the whole file with CR LF line ends, whole or not at all.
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
    struct Documents;
    QString m_path;
    std::unique_ptr<Documents> m_ini;
};
