/*
 * Instances stack: each constructor becomes current() and each destructor hands back the one
 * before it. show() throws the pending failure, or records the box and answers from the queue or
 * with the box's lowest button bit.
 */
#include "support/RecordingMessageService.h"

#include <utility>

#include <QStringList>

#include "platform/AppError.h"

namespace {
RecordingMessageService *g_current = nullptr;
}

RecordingMessageService::RecordingMessageService()
    : m_previous(g_current)
{
    g_current = this;
}

RecordingMessageService::~RecordingMessageService()
{
    g_current = m_previous;
}

RecordingMessageService &RecordingMessageService::current()
{
    return *g_current;
}

MessageButton RecordingMessageService::show(const MessageRequest &request)
{
    // The failure is consumed, so only the next box throws, and that box is not recorded.
    if (m_failure)
        throw AppError(*std::exchange(m_failure, std::nullopt));
    m_shown.push_back(request);
    if (!m_answers.empty()) {
        const MessageButton answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // Takes the lowest set bit up to ButtonIgnore; for example, buttons with bits 2 and 8 answer
    // 2. A box with none of those bits set gets ButtonOk.
    for (int bit = 1; bit <= ButtonIgnore; bit <<= 1)
        if (request.buttons & bit)
            return static_cast<MessageButton>(bit);
    return ButtonOk;
}

void RecordingMessageService::clear()
{
    m_shown.clear();
    m_answers.clear();
    m_failure.reset();
}

QStringList RecordingMessageService::texts() const
{
    QStringList result;
    for (const MessageRequest &r : m_shown)
        result << r.text;
    return result;
}
