/*
 * Reads and writes keys of section [SIOPS] in VAZUDIRAD.INI, in the folder RetornaCaminho gives
 * for code "D". The file name is appended with no separator added. save writes every pair before
 * one save.
 */
#include "siops/export/SiopsSettings.h"

#include "data/InstallationPaths.h"
#include "platform/IniFile.h"

namespace {
const QString kSection = QStringLiteral("SIOPS");
}

QString SiopsSettings::path()
{
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VAZUDIRAD.INI");
}

QString SiopsSettings::read(const QString &key)
{
    return IniFile(path()).readString(kSection, key, QString());
}

void SiopsSettings::save(const std::initializer_list<std::pair<QString, QString>> &values)
{
    IniFile ini(path());
    for (const auto &[key, value] : values)
        ini.writeString(kSection, key, value);
    ini.save();
}
