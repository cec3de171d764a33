/*
 * Runs named SQL statements ahead of time, each on its own thread and connection, and hands the
 * resulting data packet over later. start launches run on a new thread. take finds the reading by
 * name, checks that the SQL and parameters are the same, waits for the thread while the
 * application keeps running, joins it, and then returns the packet or rethrows the thread's error.
 * Each Reading is shared between its thread and the owner; its mutex guards only stopped and
 * running, so the destructor can cancel a statement in flight before joining.
 */
#include "dataset/ParallelFetch.h"

#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "db/Connection.h"
#include "db/FirebirdRoot.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "platform/AppError.h"
#include "platform/ApplicationControl.h"

namespace {

// Upper-cases the keys so that start and take compare parameters regardless of name case. Names
// that differ only in case collapse into one key, and the later one in map order wins.
std::map<QString, QVariant> byUpperName(const std::map<QString, QVariant> &params)
{
    std::map<QString, QVariant> upper;
    for (const auto &[name, value] : params)
        upper[name.toUpper()] = value;
    return upper;
}

}

// Held by unique_ptr so its address stays fixed for the thread that references it while m_readings
// grows.
struct ParallelFetch::Reading
{
    Statement statement; // its parameters by upper-case name
    std::thread thread;
    std::promise<void> finishing;                        // kept by the thread until its end
    std::future<void> finished = finishing.get_future(); // ready once the thread is done
    std::mutex mutex;                                    // guards stopped and running
    bool stopped = false;                                // set when the reads are given up
    db::Connection *running = nullptr;                   // the attachment while its statement may run
    // Set by take, so a second take of the same name fails.
    bool taken = false;
    DataPacket packet;
    std::exception_ptr error;
};

ParallelFetch::ParallelFetch() = default;

ParallelFetch::~ParallelFetch()
{
    // Every reading is flagged and cancelled first and only then joined, so no join waits on one
    // reading while a later reading still runs uncancelled.
    for (const auto &reading : m_readings) {
        const std::lock_guard<std::mutex> lock(reading->mutex);
        reading->stopped = true;
        if (reading->running)
            reading->running->cancelOperation();
    }
    for (const auto &reading : m_readings)
        if (reading->thread.joinable())
            reading->thread.join();
}

std::unique_ptr<ParallelFetch::Reading> ParallelFetch::newReading(const Statement &statement) const
{
    // Names are unique within one ParallelFetch, whether the reading was started or recorded as
    // failed.
    if (find(statement.name))
        throw AppError(QStringLiteral("Leitura \"%1\" já iniciada.").arg(statement.name));
    auto reading = std::make_unique<Reading>();
    reading->statement = {statement.name, statement.sql, byUpperName(statement.params)};
    return reading;
}

void ParallelFetch::start(const Statement &statement, const QString &database)
{
    std::unique_ptr<Reading> reading = newReading(statement);
    // The reading's thread finds the root in place: it is prepared here, on the caller's thread.
    db::FirebirdRoot::require();
    // A std::thread destroyed while joinable terminates the program. Reserving before the thread
    // starts keeps push_back from failing after the thread is already running.
    m_readings.reserve(m_readings.size() + 1);
    reading->thread = std::thread(&ParallelFetch::run, std::ref(*reading), database);
    m_readings.push_back(std::move(reading)); // no throw: the room was reserved
}

// Records an error with no thread, so take rethrows it where the data would have been delivered.
void ParallelFetch::fail(const Statement &statement, std::exception_ptr error)
{
    std::unique_ptr<Reading> reading = newReading(statement);
    reading->error = std::move(error);
    m_readings.push_back(std::move(reading));
}

bool ParallelFetch::has(const QString &name) const
{
    return find(name) != nullptr;
}

ParallelFetch::Reading *ParallelFetch::find(const QString &name) const
{
    for (const auto &reading : m_readings)
        if (reading->statement.name == name)
            return reading.get();
    return nullptr;
}

DataPacket ParallelFetch::take(const Statement &statement)
{
    Reading *r = find(statement.name);
    if (!r)
        throw AppError(QStringLiteral("Leitura \"%1\" não iniciada.").arg(statement.name));
    // The caller must ask with the same SQL and parameters the reading was started with, parameter
    // names compared in upper case.
    if (r->statement.sql != statement.sql || r->statement.params != byUpperName(statement.params))
        throw AppError(QStringLiteral("A leitura \"%1\" foi iniciada com outro comando ou outros parâmetros que "
                                      "os pedidos agora.")
                           .arg(statement.name));
    if (r->taken)
        throw AppError(QStringLiteral("Leitura \"%1\" já entregue.").arg(statement.name));
    // A reading made by fail has no thread and skips the wait.
    if (r->thread.joinable()) {
        // The predicate waits on the future for at most the given limit per call, letting
        // ApplicationControl keep the application running between checks.
        ApplicationControl::waitDuringRun(
            [r](std::chrono::milliseconds limit) { return r->finished.wait_for(limit) == std::future_status::ready; });
        r->thread.join();
    }
    // Marked before any rethrow, so a failed reading also counts as delivered.
    r->taken = true;
    if (r->error)
        std::rethrow_exception(std::exchange(r->error, nullptr));
    return std::move(r->packet);
}

void ParallelFetch::open(ClientDataSet &cds)
{
    // A dataset whose name was started here receives that packet; any other dataset opens by
    // itself.
    if (has(cds.Name()))
        cds.setDetachedData(take({cds.Name(), cds.CommandText(), cds.Params()}));
    else
        cds.Open();
}

void ParallelFetch::run(Reading &reading, const QString &database)
{
    // Last of all, once the attachment is gone: the reading is done.
    struct Finished
    {
        Reading &reading;
        ~Finished() { reading.finishing.set_value(); }
    } finished{reading};
    try {
        db::Connection connection;
        connection.setDatabase(database);
        connection.open();
        {
            const std::lock_guard<std::mutex> lock(reading.mutex);
            // If the destructor has already given up, the connection is never published and the
            // thread ends without reading.
            if (reading.stopped)
                return;
            // Published under the mutex so the destructor can cancel the statement while it runs.
            reading.running = &connection;
        }
        // Declared after the connection, so it ends the cancelling before the connection closes.
        struct Running
        {
            Reading &reading;
            ~Running()
            {
                const std::lock_guard<std::mutex> lock(reading.mutex);
                reading.running = nullptr;
            }
        } running{reading};
        // A read-only transaction of its own, on the reading's own connection.
        db::Transaction transaction(connection, db::Transaction::Scope::Work, db::Transaction::Access::ReadOnly);
        db::Query query(connection, &transaction);
        query.setSql(reading.statement.sql);
        for (const auto &[name, value] : reading.statement.params)
            query.setParam(name, value);
        query.open();
        reading.packet = DataSetProvider::read(query);
        transaction.commit();
    } catch (...) {
        // Any exception, connection failures included, is kept for take to rethrow on the caller's
        // thread. join orders this write before take reads it.
        reading.error = std::current_exception();
    }
}

bool ParallelFetch::allowed()
{
    const QByteArray value = qgetenv("MERU_SEQUENTIAL_READS");
    // Parallel reads are allowed when the variable is unset, empty or "0".
    return value.isEmpty() || value == "0";
}

bool ParallelFetch::suits(const QString &database)
{
    // Suits only a non-empty database that db::Connection does not report as a server database.
    return !database.isEmpty() && !db::Connection::isServerDatabase(database);
}
