#include "siops/export/ArquivoImpt.h"

#include "platform/Win1252.h"

ArquivoImpt::ArquivoImpt(const QString &nome)
    : m_file(nome)
{}

void ArquivoImpt::escreveLinha(const QStringList &campos)
{
    QString linha;
    for (const QString &campo : campos)
        linha += campo + QLatin1Char(';');
    linha += QStringLiteral("\r\n");
    m_file.write(Win1252::encode(linha));
}

void ArquivoImpt::fecha()
{
    m_file.commit();
}
