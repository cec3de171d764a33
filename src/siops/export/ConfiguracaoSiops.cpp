/*
 * Reads and writes keys of section [SIOPS] in VAZUDIRAD.INI, in the folder RetornaCaminho gives
 * for code "D". Each call opens the file anew. grava writes all its pairs before one save.
 */
#include "siops/export/ConfiguracaoSiops.h"

#include "data/Caminhos.h"
#include "platform/IniFile.h"

namespace {
const QString kSecao = QStringLiteral("SIOPS");
}

QString ConfiguracaoSiops::arquivo()
{
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VAZUDIRAD.INI");
}

QString ConfiguracaoSiops::le(const QString &chave)
{
    return IniFile(arquivo()).readString(kSecao, chave, QString());
}

void ConfiguracaoSiops::grava(const std::initializer_list<std::pair<QString, QString>> &valores)
{
    IniFile ini(arquivo());
    for (const auto &[chave, valor] : valores)
        ini.writeString(kSecao, chave, valor);
    ini.save();
}
