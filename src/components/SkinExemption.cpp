/*
 * Marks a control with a boolean dynamic property and reads it back; an unset property reads
 * false.
 */
#include "components/SkinExemption.h"

#include <QObject>
#include <QVariant>

namespace {
const char *const kExemptProperty = "drawsItself";
}

void exemptFromSkin(QObject *control)
{
    control->setProperty(kExemptProperty, true);
}

bool isExemptFromSkin(const QObject *control)
{
    return control->property(kExemptProperty).toBool();
}
