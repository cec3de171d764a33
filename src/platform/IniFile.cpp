#include "platform/IniFile.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QFile>
#include <QSaveFile>

#include "platform/FileError.h"
#include "platform/Win1252.h"
#include "platform/WindowsPath.h"

struct IniFile::Document : CSimpleIniA
{
};

IniFile::IniFile(const QString &path)
    : m_path(path)
    , m_ini(std::make_unique<Document>())
{
    m_ini->SetUnicode(false);
    m_ini->SetSpaces(false);
    QFile file(WindowsPath::toLocal(path));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        m_ini->LoadData(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
}

IniFile::~IniFile() = default;

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const char *value = m_ini->GetValue(Win1252::encode(section).constData(), Win1252::encode(key).constData(), nullptr);
    return value ? Win1252::decode(QByteArray(value)) : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_ini->SetValue(Win1252::encode(section).constData(), Win1252::encode(key).constData(),
                    Win1252::encode(value).constData());
}

void IniFile::save()
{
    std::string text;
    m_ini->Save(text);
    QByteArray bytes = QByteArray::fromStdString(text);
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    QSaveFile file(WindowsPath::toLocal(m_path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(m_path, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, file.errorString()));
}
