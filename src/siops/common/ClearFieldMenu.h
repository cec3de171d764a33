#pragma once

#include <QMenu>

class ClientDataSet;
class QAbstractScrollArea;

// The pop-up menu of the relating grids: "Limpar Campo [label]", a separator
// and "Limpar Todos [label]", opened by a right click in the grid. The screen
// connects the two actions; the clearing itself is the same on every screen
// and writes null, never an empty text, so that the checks that look for a
// missing code find the cleared ones.
//
//     auto *menu = new ClearFieldMenu(QStringLiteral("FONTE STN"), grid);
//     connect(menu->clearFieldAction(), &QAction::triggered, this,
//             [this] { ClearFieldMenu::clearField(cds, QStringLiteral("FONTE_STN")); });
//     connect(menu->clearAllAction(), &QAction::triggered, this,
//             [this] { ClearFieldMenu::clearEveryRecord(cds, QStringLiteral("FONTE_STN")); });
class ClearFieldMenu : public QMenu
{
    Q_OBJECT

public:
    // Owned by the grid.
    ClearFieldMenu(const QString &label, QAbstractScrollArea *grid);

    QAction *clearFieldAction() const { return m_clearField; }
    QAction *clearAllAction() const { return m_clearAll; }

    // The field of the current record set to null and posted; an empty
    // dataset has no current record, and nothing changes.
    static void clearField(ClientDataSet &dataSet, const QString &fieldName);
    // The field of every record set to null, behind the wait window and with
    // the views detached while it runs; it ends on the first record. The walk
    // goes in the natural order, so an order by the cleared field cannot make
    // it skip records; the order in force comes back afterwards.
    static void clearEveryRecord(ClientDataSet &dataSet, const QString &fieldName);

private:
    QAction *m_clearField;
    QAction *m_clearAll;
};
