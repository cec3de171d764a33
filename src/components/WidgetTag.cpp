/*
 * Stores a widget's tag in the dynamic property Tag and reads it back; an unset tag reads as 0.
 */
#include "components/WidgetTag.h"

#include <QObject>
#include <QVariant>

namespace {
const char *const kTagProperty = "Tag";
}

void setTag(QObject *object, int tag)
{
    object->setProperty(kTagProperty, tag);
}

int tagOf(const QObject *object)
{
    return object->property(kTagProperty).toInt();
}
