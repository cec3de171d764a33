#pragma once

#include <memory>
#include <QString>

// An INI file read the Windows way: section and key names without regard to
// case, values as Windows-1252 text, a missing file reading as empty.
// The path is a Windows path text, mapped when the file is opened.
class IniFile
{
public:
    explicit IniFile(const QString &path);
    ~IniFile();

    // The default when the key is absent; an empty text when it is present but empty.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    // Writes the file back in Windows-1252 with CRLF line ends; throws IniWriteError on failure.
    void save();

    const QString &path() const { return m_path; }

private:
    struct Document;
    QString m_path;
    std::unique_ptr<Document> m_ini;
};
