/*
 * Resets the application control, then runs the main loop until the zero-delay exit it queues
 * itself stops it.
 */
#include "support/ShutdownReset.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/ApplicationControl.h"

void resetShutdown()
{
    ApplicationControl::reset();
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
