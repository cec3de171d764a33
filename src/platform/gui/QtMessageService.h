#pragma once

#include "platform/MessageService.h"

// Shows the request as a modal QMessageBox.
class QtMessageService : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override;
};
