#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include <QObject>
#include <QString>

namespace db {
class Connection;
}

// The application-wide handler of the exceptions no code catches. It
// recognises dataset, conversion and database-server errors by their class
// and by fragments of their text, shows at most one Portuguese box, and for a
// lost connection ("UNABLE TO COMPLETE", and the read, write, lost and
// shutdown errors of a connection) reopens dm->Conexao once, telling a failed
// reopen in one further box. It keeps no state, so any instance serves.
// The data module hands its connection over (setReopenedConnection) instead
// of this handler reaching for the data module: the data module's paths come
// from the code that installs this handler.
class TfrmAppException : public QObject
{
public:
    explicit TfrmAppException(QObject *owner = nullptr);
    ~TfrmAppException() override;

    void AppException(const std::exception &E);

    // The box of a server error that carries a Firebird status code; nothing for a code it does not know.
    void TraduzErroInterbase(std::intptr_t StatusCode, const QString &Message);

    // Whether a debugger is attached to the process; faults of the program itself are shown only then.
    std::function<bool()> DebuggerAttached;

    // The connection a lost connection reopens: dm->Conexao while the data
    // module lives (it sets it); with none, nothing is reopened.
    static void setReopenedConnection(db::Connection *connection);
    static db::Connection *reopenedConnection();

private:
    void datasetError(const QString &message, bool lost);
    void otherError(const QString &message, bool lost);
    void reconnect();
};

// The instance bound to the application's exception event.
extern TfrmAppException *frmAppException;

// Creates the handler (owned by the application) when there is none and binds
// the application's exception event to it.
void InstalaTratamentoExcecao();
