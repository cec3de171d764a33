#include "siops/common/ClearFieldMenu.h"

#include <QAbstractScrollArea>

#include "dataset/ClientDataSet.h"
#include "dataset/DetachedControls.h"
#include "siops/common/WaitWindow.h"
#include "platform/gui/GuardedAction.h"

ClearFieldMenu::ClearFieldMenu(const QString &label, QAbstractScrollArea *grid)
    : QMenu(grid)
{
    m_clearField = addAction(QStringLiteral("Limpar Campo [%1]").arg(label));
    addSeparator();
    m_clearAll = addAction(QStringLiteral("Limpar Todos [%1]").arg(label));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(grid, &QWidget::customContextMenuRequested, this,
                   [this, grid](const QPoint &at) { popup(grid->viewport()->mapToGlobal(at)); });
}

void ClearFieldMenu::clearField(ClientDataSet &dataSet, const QString &fieldName)
{
    if (!dataSet.Active() || dataSet.IsEmpty())
        return;
    dataSet.Edit();
    dataSet.FieldByName(fieldName).Clear();
    dataSet.Post();
}

void ClearFieldMenu::clearEveryRecord(ClientDataSet &dataSet, const QString &fieldName)
{
    if (!dataSet.Active())
        return;
    WaitWindow wait;
    const DetachedControls detached(dataSet);
    // The order in force comes back on every path; an edit a failure left open is dropped first.
    struct OrderBack
    {
        ClientDataSet &dataSet;
        QString order = dataSet.IndexFieldNames();
        ~OrderBack()
        {
            if (dataSet.State() == DataSetState::Edit)
                dataSet.Cancel();
            dataSet.setIndexFieldNames(order);
        }
    } orderBack{dataSet};
    dataSet.setIndexFieldNames(QString());
    Field &field = dataSet.FieldByName(fieldName);
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        dataSet.Edit();
        field.Clear();
        dataSet.Post();
    }
    dataSet.setIndexFieldNames(orderBack.order);
    dataSet.First();
}
