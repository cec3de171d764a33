/*
 * Shows a MessageRequest as a modal QMessageBox. A single table, kButtons, is used both to add the
 * requested standard buttons and to translate the pressed button back into a MessageButton.
 */
#include "platform/gui/QtMessageService.h"

#include <optional>

#include <QApplication>
#include <QMessageBox>

#include "platform/gui/AnswerOnlyByButton.h"

namespace {
QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonPair
{
    MessageButton ours;
    QMessageBox::StandardButton qt;
};

constexpr ButtonPair kButtons[] = {
    {ButtonOk, QMessageBox::Ok},         {ButtonCancel, QMessageBox::Cancel}, {ButtonYes, QMessageBox::Yes},
    {ButtonNo, QMessageBox::No},         {ButtonAbort, QMessageBox::Abort},   {ButtonRetry, QMessageBox::Retry},
    {ButtonIgnore, QMessageBox::Ignore},
};
}

MessageButton QtMessageService::show(const MessageRequest &request)
{
    QString text = request.text;
    // "\r\n" is replaced first, so each pair becomes one newline rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(iconOf(request.icon), request.caption, text, QMessageBox::NoButton,
                    request.owner ? request.owner : QApplication::activeWindow());
    for (const ButtonPair &pair : kButtons)
        if (request.buttons & pair.ours)
            box.addButton(pair.qt);
    // A request with no buttons still gets Ok, so the box can be answered.
    if (request.buttons == NoButton)
        box.addButton(QMessageBox::Ok);
    // As on the original platform, Esc and the close box answer only a box that
    // has a Cancel button or a single button; a Yes/No question waits for Yes or No.
    std::optional<AnswerOnlyByButton> onlyButtons;
    // A request with a Cancel button, or a box with a single button, keeps the normal Esc and
    // close-box behaviour.
    if (!(request.buttons & ButtonCancel) && box.buttons().size() > 1)
        onlyButtons.emplace(box);
    const int pressed = box.exec();
    for (const ButtonPair &pair : kButtons)
        if (pressed == pair.qt)
            return pair.ours;
    // A result that matches no table entry is reported as Cancel.
    return ButtonCancel;
}
