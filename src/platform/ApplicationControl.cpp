#include "platform/ApplicationControl.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
bool &requested()
{
    static bool value = false;
    return value;
}
}

void ApplicationControl::terminate()
{
    requested() = true;
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

bool ApplicationControl::terminationRequested()
{
    return requested();
}

void ApplicationControl::reset()
{
    requested() = false;
}
