/*
 * Holds one process-wide handler in a function-local static; handle() calls it, or shows the
 * exception's text in an error box when none is installed.
 */
#include "platform/UncaughtExceptionHandler.h"

#include "platform/MessageService.h"

namespace {
UncaughtExceptionHandler::Handler &installedHandler()
{
    static UncaughtExceptionHandler::Handler handler;
    return handler;
}
}

void UncaughtExceptionHandler::install(Handler handler)
{
    installedHandler() = std::move(handler);
}

bool UncaughtExceptionHandler::installed()
{
    // An empty std::function counts as not installed.
    return static_cast<bool>(installedHandler());
}

void UncaughtExceptionHandler::handle(const std::exception &error)
{
    // A copy: the handler may install another one while it runs.
    const Handler handler = installedHandler();
    if (handler)
        handler(error);
    else
        showMessage(QStringLiteral("Erro"), QString::fromUtf8(error.what()), MessageIcon::Error);
}
