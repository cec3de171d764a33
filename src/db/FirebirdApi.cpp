#include "db/FirebirdApi.h"

#include <mutex>

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include "db/ClientCall.h"
#include "db/FirebirdRoot.h"

#include "platform/Win1252.h"

namespace db {

namespace {

// A status line mixes the texts of the attachment's character set (WIN1252)
// with those of the system, such as the reason of a failed write, which come
// in the locale's encoding: UTF-8 on this system's desktops.
QString statusLine(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? Win1252::decode(bytes) : text;
}

}

Firebird::IMaster *FirebirdApi::master()
{
    // The root must be in place before the library reads its configuration;
    // without it nothing attaches (see Connection::open).
    static Firebird::IMaster *instance = [] {
        try {
            FirebirdRoot::require();
        } catch (const AppError &) {
            // Nothing attaches then, and Connection::open tells why.
        }
        ClientCall::prepare();
        return Firebird::fb_get_master_interface();
    }();
    return instance;
}

Firebird::IUtil *FirebirdApi::util()
{
    return master()->getUtilInterface();
}

bool FirebirdApi::librariesAvailable()
{
    try {
        FirebirdRoot::require();
    } catch (const AppError &) {
        return false; // the answer; an attach tells why
    }
    Firebird::IMaster *m = master();
    if (!m)
        return false;
    const char *plugins = m->getConfigManager()->getDirectory(Firebird::IConfigManager::DIR_PLUGINS);
    return plugins && QFileInfo::exists(QString::fromLocal8Bit(plugins) + QStringLiteral("/libEngine12.so"));
}

DbError FirebirdApi::toError(const Firebird::FbException &e, const QString &statement)
{
    return toError(e.getStatus(), statement);
}

DbError FirebirdApi::toError(Firebird::IStatus *status, const QString &statement)
{
    const ISC_STATUS *vector = status->getErrors();
    std::vector<std::intptr_t> copy;
    for (const ISC_STATUS *p = vector;;) {
        copy.push_back(*p);
        if (*p == isc_arg_end)
            break;
        const ISC_STATUS kind = *p++;
        copy.push_back(*p++);
        if (kind == isc_arg_cstring)
            copy.push_back(*p++);
    }

    // The client's message lookup is not known to be safe in two threads at once.
    static std::mutex interpreting;
    const std::lock_guard<std::mutex> lock(interpreting);
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = vector;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << statusLine(QByteArray(buffer));
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));
    return DbError(lines.join(QLatin1Char('\n')), std::move(copy), sqlCode, statement);
}

ThrowingStatus::ThrowingStatus()
    : m_status(FirebirdApi::master()->getStatus())
    , m_wrapper(m_status)
{
    // Every call into the client is made with a status of its own, right after this.
    ClientCall::prepare();
}

ThrowingStatus::~ThrowingStatus()
{
    m_status->dispose();
}

}
