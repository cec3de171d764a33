/*
 * apply posts any open edit, applies the change log inside a transaction scope, and commits only
 * when no row was refused. applyFromScreen wraps it for screens and turns a raised failure into
 * the nothing-saved message.
 */
#include "siops/relate/ChangeLogSave.h"

#include <QScopeGuard>

#include "dataset/ClientDataSet.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/TransactionScope.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/WaitWindow.h"

ChangeLogSave::Result ChangeLogSave::apply(ClientDataSet &dataSet, db::Connection &connection)
{
    Result result;
    const DataSetState state = dataSet.State();
    // An edit or insert that has not been posted is not yet in the change log, so it is posted
    // before ChangeCount is read.
    if (state == DataSetState::Edit || state == DataSetState::Insert)
        dataSet.Post();
    db::TransactionScope work(connection);
    const bool pending = dataSet.Active() && dataSet.ChangeCount() > 0;
    if (pending) {
        dataSet.setOnReconcileError([&result](ClientDataSet &, const ReconcileError &error) {
            // Only the first refused row's message is kept; later refusals still count in errors.
            if (result.firstError.isEmpty())
                result.firstError = error.error.message();
        });
        // The handler captures result by reference, so it is removed on every exit, including a
        // throw from ApplyUpdates.
        const auto unhook = qScopeGuard([&dataSet] { dataSet.setOnReconcileError({}); });
        result.errors = dataSet.ApplyUpdates(-1);
    }
    if (result.errors > 0)
        return result; // rolled back by the scope
    work.commit();
    // The log is merged only after the commit returns, so a failed commit leaves every change
    // pending.
    if (pending)
        dataSet.MergeChangeLog();
    return result;
}

std::optional<ChangeLogSave::Result> ChangeLogSave::applyFromScreen(ClientDataSet &dataSet, db::Connection &connection)
{
    std::optional<Result> result;
    // The wait window goes as the failure leaves the lambda, before the handler's box.
    if (runGuarded([&] {
            WaitWindow wait;
            result = apply(dataSet, connection);
        }))
        return result;
    tellNothingSaved();
    return std::nullopt;
}

void ChangeLogSave::tellNothingSaved()
{
    showMessage(QStringLiteral("Erro"),
                QStringLiteral("Nenhuma alteração foi gravada: as alterações continuam pendentes e podem ser "
                               "salvas de novo."),
                MessageIcon::Error);
}
