#pragma once

#include <optional>

#include <QString>

class ClientDataSet;
namespace db {
class Connection;
}

// Saves the pending changes of a screen's dataset (a relating tab's codes,
// the fund sources) to its database as one unit, in the connection's shared
// transaction: every row, or none. The rows leave the change log only once
// the commit has succeeded; when a row is refused, the commit fails or the
// connection is lost, every change stays pending for another "Salvar".
//
//     const auto saved = ChangeLogSave::applyFromScreen(cdsDESPESA_S, dm->ConexaoSeg);
//     if (saved && saved->errors > 0)
//         tell(saved->firstError);
class ChangeLogSave
{
public:
    struct Result
    {
        int errors = 0;     // rows the database refused
        QString firstError; // the server's text for the first of them
    };

    // Raises what the connection raises (a lost connection, a failed commit).
    static Result apply(ClientDataSet &dataSet, db::Connection &connection);

    // For a screen's "Salvar": the save behind the wait window. A failure goes
    // to the application's exception handler, then the user is told that
    // nothing was saved, and the result is empty.
    static std::optional<Result> applyFromScreen(ClientDataSet &dataSet, db::Connection &connection);
    // The box that says nothing was saved and the changes are still pending.
    static void tellNothingSaved();
};
