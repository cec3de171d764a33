#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

// A zip archive held in memory, such as a spreadsheet package: its members
// read back and one of them replaced. Only what a package needs: one disk,
// no ZIP64, members stored or deflated.
//
//     ZipArchive zip(bytes);
//     if (zip.isValid() && zip.replace(QStringLiteral("docProps/app.xml"), xml))
//         bytes = zip.bytes();
class ZipArchive
{
public:
    explicit ZipArchive(QByteArray bytes);

    // False when the bytes are not a zip archive this class reads.
    bool isValid() const { return m_valid; }
    QStringList names() const;
    // The member's content; nothing when it is absent or does not inflate to what its directory says.
    std::optional<QByteArray> member(const QString &name) const;
    // Deflates the content in place of the member's; false when there is no such member.
    bool replace(const QString &name, const QByteArray &content);
    const QByteArray &bytes() const { return m_bytes; }

private:
    struct Entry
    {
        QString name;
        qsizetype central = 0; // its record in the central directory
        quint32 local = 0;     // its local header
    };

    void readDirectory();
    const Entry *find(const QString &name) const;

    QByteArray m_bytes;
    QList<Entry> m_entries;
    bool m_valid = false;
};
