#include "platform/IniFile.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QSet>

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/Win1252.h"

namespace {

QByteArray trimmedBlanks(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.mid(begin, end - begin);
}

// The file without the sections whose name came before: Windows reads only
// the first section of a name, while the INI library would merge them.
QByteArray firstSectionsOnly(const QByteArray &bytes)
{
    QByteArray kept;
    QSet<QByteArray> seen;
    bool skipping = false;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray text = trimmedBlanks(line);
        const qsizetype close = text.lastIndexOf(']');
        if (text.startsWith('[') && close > 0) {
            const QByteArray name = trimmedBlanks(text.mid(1, close - 1)).toUpper();
            skipping = seen.contains(name);
            seen.insert(name);
        }
        if (!skipping)
            kept += line + '\n';
    }
    return kept;
}

QByteArray unquoted(const QByteArray &value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

void prepare(CSimpleIniA &ini, const QByteArray &bytes)
{
    ini.SetUnicode(false);
    ini.SetMultiKey(true); // repeated keys are kept, and the first is the one read
    ini.SetSpaces(false);  // "Key=Value", as the installation writes its files
    if (!bytes.isEmpty())
        ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}

// Two readings of the file: the one Windows would see, for reading, and the
// whole file, which is what gets written back.
struct IniFile::Documents
{
    CSimpleIniA read;
    CSimpleIniA whole;
};

IniFile::IniFile(const QString &path)
    : m_path(path)
    , m_ini(std::make_unique<Documents>())
{
    // A file that cannot be read, or that is no regular file, reads as missing.
    const QByteArray bytes = RegularFile::read(path).bytes;
    prepare(m_ini->read, firstSectionsOnly(bytes));
    prepare(m_ini->whole, bytes);
}

IniFile::~IniFile() = default;

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const char *value =
        m_ini->read.GetValue(Win1252::encode(section).constData(), Win1252::encode(key).constData(), nullptr);
    return value ? Win1252::decode(unquoted(QByteArray(value))) : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray s = Win1252::encode(section);
    const QByteArray k = Win1252::encode(key);
    const QByteArray v = Win1252::encode(value);
    for (CSimpleIniA *ini : {&m_ini->read, &m_ini->whole})
        ini->SetValue(s.constData(), k.constData(), v.constData(), nullptr, true);
}

void IniFile::save()
{
    std::string text;
    m_ini->whole.Save(text);
    QByteArray bytes = QByteArray::fromStdString(text);
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    AtomicFile file(m_path);
    file.write(bytes);
    file.commit();
}
