// libFuzzer entry for the INI reader: any file must load, read and take new
// values without a crash, and a value written must read back, before and after
// the file is saved and loaded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QList>
#include <QString>

#include "fuzz/FuzzFile.h"
#include "platform/FileError.h"
#include "platform/IniFile.h"
#include "platform/Win1252.h"

namespace {

// Section and key names the file itself uses, so reading reaches its entries.
QList<QPair<QString, QString>> namesIn(const QByteArray &bytes)
{
    QList<QPair<QString, QString>> names;
    QString section;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.contains(']'))
            section = Win1252::decode(trimmed.mid(1, trimmed.indexOf(']') - 1));
        else if (trimmed.contains('=') && names.size() < 16)
            names.append({section, Win1252::decode(trimmed.left(trimmed.indexOf('=')).trimmed())});
    }
    return names;
}

void expectValue(const IniFile &ini, const QString &section, const QString &key, const QString &value)
{
    if (ini.readString(section, key, QStringLiteral("<absent>")) != value)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString path = fuzzFile(QStringLiteral("MERU.INI"), data, size);

    IniFile ini(path);
    for (const auto &[section, key] : namesIn(bytes))
        ini.readString(section, key, QString());
    ini.readString(QStringLiteral("MERU"), QStringLiteral("Caminho_Base_Dados"), QString());

    // The keys the program writes back, over whatever the file holds.
    const QString year = QStringLiteral("2019");
    const QString folder = QStringLiteral("C:\\SIOPS\\ação\\");
    ini.writeString(QStringLiteral("MERU"), QStringLiteral("Ano"), year);
    ini.writeString(QStringLiteral("SIOPS"), QStringLiteral("Diretorio"), folder);
    expectValue(ini, QStringLiteral("meru"), QStringLiteral("ANO"), year);
    expectValue(ini, QStringLiteral("SIOPS"), QStringLiteral("Diretorio"), folder);

    try {
        ini.save();
    } catch (const FileError &) {
        std::abort(); // the work folder is always writable
    }
    const IniFile again(path);
    expectValue(again, QStringLiteral("MERU"), QStringLiteral("Ano"), year);
    expectValue(again, QStringLiteral("siops"), QStringLiteral("diretorio"), folder);
    return 0;
}
