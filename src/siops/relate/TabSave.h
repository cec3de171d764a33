#pragma once

#include <QString>

class ClientDataSet;
namespace db {
class Connection;
}

// Writes the pending codes of a tab to the tab's own database in one
// transaction on that connection: every row, or, when any row fails, none of
// them, and the rows then stay pending in the dataset. A failure of the
// connection itself rolls back and goes on to the caller.
//
//     const TabSave::Result saved = TabSave::apply(cdsDESPESA_S, dm->ConexaoSeg);
//     if (saved.errors > 0)
//         tell(saved.firstError);
class TabSave
{
public:
    struct Result
    {
        int errors = 0;     // rows the database refused
        QString firstError; // the server's text for the first of them
    };

    static Result apply(ClientDataSet &dataSet, db::Connection &connection);
};
