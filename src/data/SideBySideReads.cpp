#include "data/SideBySideReads.h"

#include <exception>

#include "data/Tdm.h"
#include "dataset/ClientDataSet.h"
#include "dataset/ParallelFetch.h"
#include "platform/AppError.h"

SideBySideReads::SideBySideReads() = default;

SideBySideReads::~SideBySideReads() = default;

void SideBySideReads::begin(bool wanted)
{
    end();
    if (wanted && dm->Conexao.connected() && ParallelFetch::suits(dm->Conexao.database()))
        m_fetch = std::make_unique<ParallelFetch>();
}

void SideBySideReads::end()
{
    m_fetch.reset();
}

void SideBySideReads::startYear(const std::vector<Statement> &statements)
{
    if (!m_fetch)
        return;
    const QString database = dm->Conexao.database();
    for (const Statement &s : statements)
        m_fetch->start(s.name, database, s.sql, s.params);
}

void SideBySideReads::startNextYear(const std::vector<Statement> &statements)
{
    if (!m_fetch || statements.empty())
        return;
    try {
        dm->ConexaoSeg.ensureOpen();
    } catch (...) {
        for (const Statement &s : statements)
            m_fetch->fail(s.name, std::current_exception());
        return;
    }
    const QString database = dm->ConexaoSeg.database();
    if (!ParallelFetch::suits(database))
        return;
    for (const Statement &s : statements)
        m_fetch->start(s.name, database, s.sql, s.params);
}

bool SideBySideReads::has(const QString &name) const
{
    return m_fetch && m_fetch->has(name);
}

DataPacket SideBySideReads::take(const QString &name)
{
    if (!m_fetch)
        throw AppError(QStringLiteral("Leitura \"%1\" não iniciada.").arg(name));
    return m_fetch->take(name);
}

void SideBySideReads::open(ClientDataSet &cds)
{
    if (m_fetch)
        m_fetch->open(cds);
    else
        cds.Open();
}
