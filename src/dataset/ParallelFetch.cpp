#include "dataset/ParallelFetch.h"

#include <mutex>
#include <thread>
#include <utility>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "platform/AppError.h"

struct ParallelFetch::Reading
{
    QString name;
    std::thread thread;
    std::mutex mutex;                  // guards stopped and running
    bool stopped = false;              // set when the reads are given up
    db::Connection *running = nullptr; // the attachment while its statement may run
    bool taken = false;
    DataPacket packet;
    std::exception_ptr error;
};

ParallelFetch::ParallelFetch() = default;

ParallelFetch::~ParallelFetch()
{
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

void ParallelFetch::start(const QString &name, const QString &database, const QString &sql,
                          const std::map<QString, QVariant> &params)
{
    auto reading = std::make_unique<Reading>();
    reading->name = name;
    Reading &r = *reading;
    m_readings.push_back(std::move(reading));
    r.thread = std::thread(&ParallelFetch::run, std::ref(r), database, sql, params);
}

void ParallelFetch::fail(const QString &name, std::exception_ptr error)
{
    auto reading = std::make_unique<Reading>();
    reading->name = name;
    reading->error = std::move(error);
    m_readings.push_back(std::move(reading));
}

bool ParallelFetch::has(const QString &name) const
{
    for (const auto &reading : m_readings)
        if (reading->name == name)
            return true;
    return false;
}

ParallelFetch::Reading &ParallelFetch::find(const QString &name) const
{
    for (const auto &reading : m_readings)
        if (reading->name == name)
            return *reading;
    throw AppError(QStringLiteral("Leitura \"%1\" não iniciada.").arg(name));
}

DataPacket ParallelFetch::take(const QString &name)
{
    Reading &r = find(name);
    if (r.taken)
        throw AppError(QStringLiteral("Leitura \"%1\" já entregue.").arg(name));
    if (r.thread.joinable())
        r.thread.join();
    r.taken = true;
    if (r.error)
        std::rethrow_exception(std::exchange(r.error, nullptr));
    return std::move(r.packet);
}

void ParallelFetch::open(ClientDataSet &cds)
{
    if (has(cds.Name()))
        cds.setData(take(cds.Name()));
    else
        cds.Open();
}

void ParallelFetch::run(Reading &reading, const QString &database, const QString &sql,
                        const std::map<QString, QVariant> &params)
{
    try {
        db::Connection connection;
        connection.setDatabase(database);
        connection.open();
        {
            const std::lock_guard<std::mutex> lock(reading.mutex);
            if (reading.stopped)
                return;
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
        db::Transaction transaction(connection, db::Transaction::Scope::Work, db::Transaction::Access::ReadOnly);
        db::Query query(connection, &transaction);
        query.setSql(sql);
        for (const auto &[name, value] : params)
            query.setParam(name, value);
        query.open();
        reading.packet = DataSetProvider::read(query);
        transaction.commit();
    } catch (...) {
        reading.error = std::current_exception();
    }
}

bool ParallelFetch::allowed()
{
    const QByteArray value = qgetenv("MERU_SEQUENTIAL_READS");
    return value.isEmpty() || value == "0";
}

bool ParallelFetch::suits(const QString &database)
{
    return !database.isEmpty() && !db::Connection::isServerDatabase(database);
}
