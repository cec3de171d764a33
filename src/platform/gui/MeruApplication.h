#pragma once

#include <exception>
#include <functional>

#include <QApplication>

#include "platform/UncaughtExceptionHandler.h"

// The application object. Qt lets no exception cross its event delivery: the
// screens' actions run guarded where they are connected (GuardedAction.h),
// and as the last resort every event goes through notify(), which hands what
// an event handler throws to the one installed exception handler
// (UncaughtExceptionHandler) and lets the program go on. A silent abort ends
// the operation that raised it and nothing more. It also puts the stand-ins
// for the forms' faces in place (StandInFonts).
//
//     MeruApplication app(argc, argv);
//     MeruApplication::setExceptionHandler([](const std::exception &e) { report(e); });
class MeruApplication : public QApplication
{
    Q_OBJECT

public:
    using ExceptionHandler = UncaughtExceptionHandler::Handler;

    MeruApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // UncaughtExceptionHandler's install() and installed().
    static void setExceptionHandler(ExceptionHandler handler);
    static bool hasExceptionHandler();

    // Runs delivery; an exception it throws goes to the handler, and the result is then false.
    static bool deliverGuarded(const std::function<bool()> &delivery);
};
