#pragma once

#include <QTreeWidget>

#include "report/ReportDocument.h"

// The preview's outline: one node per page ("Página n") holding the group
// headers that begin on it, nested by group level. Picking a node shows its
// place in the pages.
class ReportOutlineTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ReportOutlineTree(const ReportDocument &document, QWidget *parent = nullptr);

signals:
    // A page (0-based) and the top (mm) of the place picked.
    void placeChosen(int page, double top);
};
