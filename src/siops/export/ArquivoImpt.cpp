#include "siops/export/ArquivoImpt.h"

#include "platform/FileError.h"
#include "platform/Win1252.h"
#include "platform/WindowsPath.h"

ArquivoImpt::ArquivoImpt(const QString &nome)
    : m_nome(nome)
    , m_file(WindowsPath::toLocal(nome))
{
    if (m_file.exists())
        m_file.remove(); // a file that cannot be deleted is appended to, as it can be written
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        falha(QStringLiteral("criar"));
}

ArquivoImpt::~ArquivoImpt()
{
    m_file.close();
}

void ArquivoImpt::escreveLinha(const QStringList &campos)
{
    QString linha;
    for (const QString &campo : campos)
        linha += campo + QLatin1Char(';');
    linha += QStringLiteral("\r\n");
    const QByteArray bytes = Win1252::encode(linha);
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        falha(QStringLiteral("gravar"));
}

void ArquivoImpt::fecha()
{
    if (!m_file.flush())
        falha(QStringLiteral("gravar"));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        falha(QStringLiteral("fechar"));
}

void ArquivoImpt::falha(const QString &acao)
{
    const QString motivo = m_file.errorString();
    m_file.close();
    throw FileError(m_nome, QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3.").arg(acao, m_nome, motivo));
}
