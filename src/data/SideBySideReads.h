#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QVariant>

#include "dataset/DataPacket.h"

class ClientDataSet;
class ParallelFetch;

// The statements of one run over the exercise's database (dm->Conexao) and the
// next exercise's (dm->ConexaoSeg), read side by side (ParallelFetch) when the
// run wants it and the exercise's database is a local file. Otherwise nothing
// is started, and each dataset opens through its provider, one after the
// other, as it always does.
//
// The databases are resolved when the statements start, on the caller's
// thread, through the data module's own connections and their before-connect
// rules. A next exercise's database that cannot be opened fails its
// statements, and each reports that when the run takes it; one on a server
// leaves its statements to their datasets' providers.
//
//     m_leituras.begin(LeituraParalela);
//     const SideBySideReads::Scope fim(m_leituras); // nothing outlives the run
//     m_leituras.startYear({{cdsReceita.Name(), sqlReceita()}});
//     m_leituras.startNextYear({{cdsReceitaSEG.Name(), sqlReceitaSEG()}});
//     ...
//     m_leituras.open(cdsReceita); // its rows, or through its provider
class SideBySideReads
{
public:
    struct Statement
    {
        QString name; // the dataset's name when a dataset shows its rows
        QString sql;
        std::map<QString, QVariant> params = {};
    };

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

    // Begins the reads of a run, giving up those of an earlier one: they go
    // side by side when wanted and the exercise's database is open on a file
    // of this machine.
    void begin(bool wanted);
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
    DataPacket take(const QString &name);
    // Opens cds with the rows of the statement named after it, or through its
    // provider when none was started.
    void open(ClientDataSet &cds);

private:
    std::unique_ptr<ParallelFetch> m_fetch;
};
