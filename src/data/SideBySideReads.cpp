/*
 * Holds the ParallelFetch of one run and the two connections it reads from. begin creates the
 * fetch only when it is wanted and the year connection is open on a database that ParallelFetch
 * accepts, and end drops it. With no fetch, the start calls do nothing, has is false, take throws
 * and open falls back to the dataset's own Open.
 */
#include "data/SideBySideReads.h"

#include <exception>

#include "dataset/ClientDataSet.h"
#include "db/Connection.h"
#include "platform/AppError.h"

SideBySideReads::SideBySideReads() = default;

SideBySideReads::~SideBySideReads() = default;

void SideBySideReads::begin(bool wanted, db::Connection &year, db::Connection &nextYear)
{
    // Any fetch left from an earlier run is dropped before the new decision.
    end();
    if (!wanted || !year.connected() || !ParallelFetch::suits(year.database()))
        return;
    m_fetch = std::make_unique<ParallelFetch>();
    m_year = &year;
    m_nextYear = &nextYear;
}

void SideBySideReads::end()
{
    m_fetch.reset();
    m_year = nullptr;
    m_nextYear = nullptr;
}

void SideBySideReads::startYear(const std::vector<Statement> &statements)
{
    if (!m_fetch)
        return;
    const QString database = m_year->database();
    for (const Statement &s : statements)
        m_fetch->start(s, database);
}

void SideBySideReads::startNextYear(const std::vector<Statement> &statements)
{
    if (!m_fetch || statements.empty())
        return;
    // A next-exercise database that cannot be opened records the exception against each statement,
    // so take rethrows it later instead of the run stopping here.
    try {
        m_nextYear->ensureOpen();
    } catch (...) {
        for (const Statement &s : statements)
            m_fetch->fail(s, std::current_exception());
        return;
    }
    const QString database = m_nextYear->database();
    // A database ParallelFetch does not accept leaves these statements unstarted, so their
    // datasets open through their providers.
    if (!ParallelFetch::suits(database))
        return;
    for (const Statement &s : statements)
        m_fetch->start(s, database);
}

bool SideBySideReads::has(const QString &name) const
{
    return m_fetch && m_fetch->has(name);
}

DataPacket SideBySideReads::take(const Statement &statement)
{
    if (!m_fetch)
        throw AppError(QStringLiteral("Leitura \"%1\" não iniciada.").arg(statement.name));
    return m_fetch->take(statement);
}

void SideBySideReads::open(ClientDataSet &cds)
{
    if (m_fetch)
        m_fetch->open(cds);
    else
        cds.Open();
}
