#pragma once

#include <QList>
#include <QStringList>

#include "report/PageItem.h"

// One laid-out page: its primitives in drawing order.
struct ReportPage
{
    QList<PageItem> items;

    QStringList texts() const
    {
        QStringList result;
        for (const PageItem &item : items)
            if (item.kind == PageItemKind::Text)
                result << item.text;
        return result;
    }
};
