#include "platform/gui/MeruApplication.h"

#include "platform/AppError.h"
#include "platform/MessageService.h"
#include "platform/SilentAbort.h"
#include "platform/gui/QtMessageService.h"
#include "platform/gui/StandInFonts.h"

MeruApplication::MeruApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    static QtMessageService boxes;
    MessageService::setDefault(&boxes);
    StandInFonts::install();
}

bool MeruApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

void MeruApplication::setExceptionHandler(ExceptionHandler handler)
{
    UncaughtExceptionHandler::install(std::move(handler));
}

bool MeruApplication::hasExceptionHandler()
{
    return UncaughtExceptionHandler::installed();
}

bool MeruApplication::deliverGuarded(const std::function<bool()> &delivery)
{
    try {
        return delivery();
    } catch (const SilentAbort &) {
        // The operation ends without a word, as its raiser meant.
    } catch (const std::exception &error) {
        try {
            UncaughtExceptionHandler::handle(error);
        } catch (...) {
            // The handler's own failure must not cross Qt's event delivery either.
        }
    } catch (...) {
        try {
            UncaughtExceptionHandler::handle(AppError(QString()));
        } catch (...) {
            // As above: nothing may cross Qt's event delivery.
        }
    }
    return false;
}
