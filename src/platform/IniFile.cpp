#include "platform/IniFile.h"

#include <optional>

#include <QFile>

#include "platform/AtomicFile.h"
#include "platform/Win1252.h"
#include "platform/WindowsPath.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QByteArray &name, const QString &wanted)
{
    return Win1252::decode(name).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The name of a section header line ("[MERU]"), or nothing when the line is not one.
std::optional<QByteArray> headerName(const QByteArray &line)
{
    const QByteArray text = trimmed(line);
    const qsizetype close = text.lastIndexOf(']');
    if (!text.startsWith('[') || close < 0)
        return std::nullopt;
    return trimmed(text.mid(1, close - 1));
}

struct Entry
{
    QByteArray key;
    QByteArray value;
};

// The key and value of a "key=value" line; nothing for blank lines, comments and lines without "=".
std::optional<Entry> entryOf(const QByteArray &line)
{
    const QByteArray text = trimmed(line);
    const qsizetype equals = text.indexOf('=');
    if (text.startsWith(';') || equals <= 0)
        return std::nullopt;
    return Entry{trimmed(text.left(equals)), trimmed(text.mid(equals + 1))};
}

QByteArray unquoted(const QByteArray &value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

}

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    QFile file(WindowsPath::toLocal(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return;
    m_lines = bytes.split('\n');
    if (m_lines.back().isEmpty())
        m_lines.removeLast();
    for (QByteArray &line : m_lines)
        if (line.endsWith('\r'))
            line.chop(1);
}

IniFile::~IniFile() = default;

std::pair<qsizetype, qsizetype> IniFile::sectionLines(const QString &section) const
{
    qsizetype begin = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = headerName(m_lines[i]);
        if (!name)
            continue;
        if (begin >= 0)
            return {begin, i};
        if (sameName(*name, section))
            begin = i + 1;
    }
    return {begin, m_lines.size()};
}

qsizetype IniFile::keyLine(qsizetype begin, qsizetype end, const QString &key) const
{
    for (qsizetype i = begin; i < end; ++i)
        if (const auto entry = entryOf(m_lines[i]); entry && sameName(entry->key, key))
            return i;
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto [begin, end] = sectionLines(section);
    if (begin < 0)
        return defaultValue;
    const qsizetype line = keyLine(begin, end, key);
    if (line < 0)
        return defaultValue;
    return Win1252::decode(unquoted(entryOf(m_lines[line])->value));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray encodedValue = Win1252::encode(value);
    auto [begin, end] = sectionLines(section);
    if (begin < 0) {
        if (!m_lines.isEmpty() && !trimmed(m_lines.back()).isEmpty())
            m_lines.append(QByteArray());
        m_lines.append('[' + Win1252::encode(section) + ']');
        m_lines.append(Win1252::encode(key) + '=' + encodedValue);
        return;
    }
    if (const qsizetype line = keyLine(begin, end, key); line >= 0) {
        m_lines[line] = entryOf(m_lines[line])->key + '=' + encodedValue;
        return;
    }
    // After the section's last line that is not blank, so the blank lines before the next header stay there.
    qsizetype at = end;
    while (at > begin && trimmed(m_lines[at - 1]).isEmpty())
        --at;
    m_lines.insert(at, Win1252::encode(key) + '=' + encodedValue);
}

void IniFile::save()
{
    AtomicFile file(m_path);
    for (const QByteArray &line : m_lines)
        file.write(line + "\r\n");
    file.commit();
}
