#include "siops/reports/BimesterList.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace {
// A key that would type text (and search the list by it); a key with Ctrl or
// Alt held is a command, whatever text it carries.
bool typesText(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}
}

BimesterList::BimesterList(QWidget *parent)
    : BimesterChoice(parent)
{
    view()->installEventFilter(this);
}

void BimesterList::keyPressEvent(QKeyEvent *event)
{
    if (typesText(event)) {
        event->accept();
        return;
    }
    BimesterChoice::keyPressEvent(event);
}

bool BimesterList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress && typesText(static_cast<QKeyEvent *>(event)))
        return true;
    return BimesterChoice::eventFilter(watched, event);
}
