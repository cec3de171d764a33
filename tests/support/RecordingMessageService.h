#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/MessageService.h"

// Keeps every box the code would have shown and answers with the queued
// answers, or with the first button of the box when none is queued.
class RecordingMessageService : public MessageService
{
public:
    RecordingMessageService();
    ~RecordingMessageService() override;

    MessageButton show(const MessageRequest &request) override;

    static RecordingMessageService &current();

    void answer(MessageButton button) { m_answers.push_back(button); }
    // The next box fails instead of showing, throwing an AppError with this
    // text: a stand-in for whatever may fail in the action that shows it.
    void failNextBox(const QString &message) { m_failure = message; }
    void clear();
    const std::vector<MessageRequest> &shown() const { return m_shown; }
    QStringList texts() const;

private:
    RecordingMessageService *m_previous;
    std::vector<MessageRequest> m_shown;
    std::deque<MessageButton> m_answers;
    std::optional<QString> m_failure;
};
