#include "platform/MessageService.h"

#include "platform/QtMessageService.h"

namespace {
MessageService *&installed()
{
    static MessageService *service = nullptr;
    return service;
}
}

MessageService &MessageService::instance()
{
    static QtMessageService boxes;
    return installed() ? *installed() : boxes;
}

void MessageService::install(MessageService *service)
{
    installed() = service;
}

MessageButton showMessage(const QString &caption, const QString &text, MessageIcon icon, int buttons, QWidget *owner)
{
    return MessageService::instance().show({caption, text, icon, buttons, owner});
}
