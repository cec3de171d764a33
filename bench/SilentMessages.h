#pragma once

#include <QStringList>

#include "platform/MessageService.h"

// Answers every box with its first button and keeps the texts, for a run
// that no one watches.
class SilentMessages : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        texts << request.text;
        return ButtonOk;
    }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }

    QStringList texts;
};
