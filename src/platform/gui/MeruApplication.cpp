#include "platform/gui/MeruApplication.h"

#include "platform/AppError.h"
#include "platform/MessageService.h"
#include "platform/SilentAbort.h"
#include "platform/gui/QtMessageService.h"

namespace {

MeruApplication::ExceptionHandler &installedHandler()
{
    static MeruApplication::ExceptionHandler handler;
    return handler;
}

void handle(const std::exception &error)
{
    // A copy: the handler may install another one while it runs.
    const MeruApplication::ExceptionHandler handler = installedHandler();
    if (handler)
        handler(error);
    else
        showMessage(QStringLiteral("Erro"), QString::fromUtf8(error.what()), MessageIcon::Error);
}

}

MeruApplication::MeruApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    static QtMessageService boxes;
    MessageService::setDefault(&boxes);
}

bool MeruApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

void MeruApplication::setExceptionHandler(ExceptionHandler handler)
{
    installedHandler() = std::move(handler);
}

bool MeruApplication::hasExceptionHandler()
{
    return static_cast<bool>(installedHandler());
}

bool MeruApplication::deliverGuarded(const std::function<bool()> &delivery)
{
    try {
        return delivery();
    } catch (const SilentAbort &) {
        // The operation ends without a word, as its raiser meant.
    } catch (const std::exception &error) {
        try {
            handle(error);
        } catch (...) {
            // The handler's own failure must not cross Qt's event delivery either.
        }
    } catch (...) {
        try {
            handle(AppError(QString()));
        } catch (...) {
            // As above: nothing may cross Qt's event delivery.
        }
    }
    return false;
}
