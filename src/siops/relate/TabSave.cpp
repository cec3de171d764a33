/*
 * Posts any open edit, then sends the dataset's pending rows inside a transaction on the given
 * connection and commits only when no row was refused. The reconcile handler exists just for the
 * ApplyUpdates call and is removed whether that call returns or throws.
 */
#include "siops/relate/TabSave.h"

#include "dataset/ClientDataSet.h"
#include "db/Connection.h"
#include "db/DbError.h"

TabSave::Result TabSave::apply(ClientDataSet &dataSet, db::Connection &connection)
{
    Result result;
    const DataSetState state = dataSet.State();
    if (state == DataSetState::Edit || state == DataSetState::Insert)
        dataSet.Post();
    // An open transaction is reused, so the commit or rollback below also ends a transaction the
    // caller began.
    if (!connection.inTransaction())
        connection.startTransaction();
    try {
        if (dataSet.ChangeCount() > 0) {
            dataSet.setOnReconcileError([&result](ClientDataSet &, const ReconcileError &error) {
                if (result.firstError.isEmpty())
                    result.firstError = error.error.message();
            });
            result.errors = dataSet.ApplyUpdates(-1);
            dataSet.setOnReconcileError({});
        }
    } catch (...) {
        dataSet.setOnReconcileError({});
        connection.rollback();
        throw;
    }
    if (result.errors == 0)
        connection.commit();
    else
        connection.rollback();
    return result;
}
