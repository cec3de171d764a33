#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "dataset/DataPacket.h"
#include "dataset/ParallelFetch.h"

class ClientDataSet;
namespace db {
class Connection;
}

// The statements of one run over the exercise's database and the next
// exercise's, read side by side (ParallelFetch) when the run wants it and the
// exercise's database is a local file. Otherwise nothing is started, and each
// dataset opens through its provider, one after the other, as it always does.
//
// The run names the two connections as it begins; the databases are resolved
// when the statements start, on the caller's thread, through those
// connections and their before-connect rules. A next exercise's database that
// cannot be opened fails its statements, and each reports that when the run
// takes it; one on a server leaves its statements to their datasets' providers.
//
//     const SideBySideReads::Scope finish(m_reads); // nothing outlives the run
//     m_reads.begin(readsSideBySide, dm->Conexao, dm->ConexaoSeg);
//     m_reads.startYear({{cdsReceita.Name(), sqlReceita()}});
//     m_reads.startNextYear({{cdsReceitaSEG.Name(), sqlReceitaSEG()}});
//     ...
//     cdsReceita.setCommandText(sqlReceita());
//     m_reads.open(cdsReceita); // its rows, or through its provider
class SideBySideReads
{
public:
    using Statement = ParallelFetch::Statement;

    // Ends the reads when it goes out of scope, however the run stops.
    class Scope
    {
    public:
        explicit Scope(SideBySideReads &reads)
            : m_reads(reads)
        {}
        ~Scope() { m_reads.end(); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        SideBySideReads &m_reads;
    };

    SideBySideReads();
    ~SideBySideReads();
    SideBySideReads(const SideBySideReads &) = delete;
    SideBySideReads &operator=(const SideBySideReads &) = delete;

    // Begins the reads of a run over year and nextYear, giving up those of an
    // earlier one: they go side by side when wanted and year is open on a file
    // of this machine. Both connections must outlive the run (end()).
    void begin(bool wanted, db::Connection &year, db::Connection &nextYear);
    // Gives up the reads: what still runs is cancelled and waited for.
    void end();
    bool active() const { return m_fetch != nullptr; }

    // Start statements on the exercise's and on the next exercise's database;
    // nothing when the reads are not active.
    void startYear(const std::vector<Statement> &statements);
    void startNextYear(const std::vector<Statement> &statements);

    // Whether a statement of that name was started (or failed to start).
    bool has(const QString &name) const;
    // The rows of a statement started here, or its error (ParallelFetch::take).
    DataPacket take(const Statement &statement);
    // Opens cds with the rows of the statement named after it (its command
    // text and parameters), or through its provider when none was started.
    void open(ClientDataSet &cds);

private:
    std::unique_ptr<ParallelFetch> m_fetch;
    db::Connection *m_year = nullptr;
    db::Connection *m_nextYear = nullptr;
};
