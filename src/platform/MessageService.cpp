#include "platform/MessageService.h"

#include <cstdio>

#include "platform/ApplicationControl.h"

namespace {

MessageButton firstButton(int buttons)
{
    for (int button = ButtonOk; button <= ButtonIgnore; button <<= 1)
        if (buttons & button)
            return static_cast<MessageButton>(button);
    return NoButton;
}

// Without a GUI there is nobody to ask: the text goes to the standard error
// and the box answers with its first button.
class StderrMessageService : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        std::fprintf(stderr, "%s: %s\n", request.caption.toLocal8Bit().constData(),
                     QString(request.text).replace(QLatin1Char('\r'), QLatin1Char('\n')).toLocal8Bit().constData());
        return firstButton(request.buttons);
    }
};

// While the application shuts down nobody is asked anything: a box is not
// shown, and it answers with the button that does least (Cancel, No, Abort,
// else its first), so that no question starts a save on the way out.
class QuietMessageService : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        for (MessageButton button : {ButtonCancel, ButtonNo, ButtonAbort})
            if (request.buttons & button)
                return button;
        return firstButton(request.buttons);
    }
};

MessageService *&installed()
{
    static MessageService *service = nullptr;
    return service;
}

MessageService *&fallback()
{
    static MessageService *service = nullptr;
    return service;
}

}

MessageService &MessageService::instance()
{
    static StderrMessageService console;
    static QuietMessageService quiet;
    if (ApplicationControl::shuttingDown())
        return quiet;
    if (installed())
        return *installed();
    return fallback() ? *fallback() : console;
}

void MessageService::install(MessageService *service)
{
    installed() = service;
}

void MessageService::setDefault(MessageService *service)
{
    fallback() = service;
}

void showAttention(const QString &text, QWidget *owner)
{
    showMessage(QStringLiteral("Atenção"), text, MessageIcon::Information, ButtonOk, owner);
}

MessageButton showMessage(const QString &caption, const QString &text, MessageIcon icon, int buttons, QWidget *owner)
{
    return MessageService::instance().show({caption, text, icon, buttons, owner});
}
