/*
 * Builds the grids' right-click menu with two actions and provides the two static clearing
 * routines that screens connect to those actions. clearField() nulls one record's field.
 * clearEveryRecord() walks every record behind a wait window with the dataset's controls detached,
 * clearing the index order for the walk and restoring it afterwards.
 */
#include "siops/common/ClearFieldMenu.h"

#include <QAbstractScrollArea>
#include <QScopeGuard>

#include "dataset/ClientDataSet.h"
#include "dataset/DetachedControls.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/WaitWindow.h"

ClearFieldMenu::ClearFieldMenu(const QString &label, QAbstractScrollArea *grid)
    : QMenu(grid)
{
    m_clearField = addAction(QStringLiteral("Limpar Campo [%1]").arg(label));
    addSeparator();
    m_clearAll = addAction(QStringLiteral("Limpar Todos [%1]").arg(label));
    // Without the custom policy the grid would not emit customContextMenuRequested.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(grid, &QWidget::customContextMenuRequested, this,
                   [this, grid](const QPoint &at) { popup(grid->viewport()->mapToGlobal(at)); });
}

void ClearFieldMenu::clearField(ClientDataSet &dataSet, const QString &fieldName)
{
    // An inactive or empty dataset has no current record to edit.
    if (!dataSet.Active() || dataSet.IsEmpty())
        return;
    dataSet.Edit();
    // Clear() is what sets the field to null instead of storing an empty text.
    dataSet.FieldByName(fieldName).Clear();
    dataSet.Post();
}

void ClearFieldMenu::clearEveryRecord(ClientDataSet &dataSet, const QString &fieldName)
{
    if (!dataSet.Active())
        return;
    // The wait window, the detached controls and the scope guard are local objects, so they are
    // undone in reverse order when the function returns or throws.
    WaitWindow wait;
    const DetachedControls detached(dataSet);
    const QString order = dataSet.IndexFieldNames();
    // The order in force comes back on every path; an edit a failure left open is dropped first.
    const auto orderBack = qScopeGuard([&dataSet, &order] {
        if (dataSet.State() == DataSetState::Edit)
            dataSet.Cancel();
        dataSet.setIndexFieldNames(order);
    });
    // With no index order, clearing a field that the order uses cannot move records behind the
    // cursor during the walk.
    dataSet.setIndexFieldNames(QString());
    // The field is looked up once and reused for every record as the cursor moves.
    Field &field = dataSet.FieldByName(fieldName);
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        dataSet.Edit();
        field.Clear();
        dataSet.Post();
    }
    // On a normal finish the order is put back here so First() lands on the first record in that
    // order; the guard then sets the same order again.
    dataSet.setIndexFieldNames(order);
    dataSet.First();
}
