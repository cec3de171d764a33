#pragma once

#include <QString>

class QWidget;

enum class MessageIcon { None, Information, Warning, Error, Question };

// Buttons of a box, combinable as flags; a box answers with the one pressed.
enum MessageButton : int {
    NoButton = 0,
    ButtonOk = 1,
    ButtonCancel = 2,
    ButtonYes = 4,
    ButtonNo = 8,
    ButtonAbort = 16,
    ButtonRetry = 32,
    ButtonIgnore = 64,
};

struct MessageRequest
{
    QString caption;
    QString text; // "\r" marks a line break, as the system writes its texts
    MessageIcon icon = MessageIcon::None;
    int buttons = ButtonOk;
    QWidget *owner = nullptr;
};

// Every message box and question of the system goes through the one installed
// service: Qt boxes in the application, a recording stand-in in the tests.
// While the application shuts down (ApplicationControl::shutDown) none is
// shown, whichever service is installed: each answers Cancel, No or Abort
// when it has one of them, else its first button.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual MessageButton show(const MessageRequest &request) = 0;

    static MessageService &instance();
    // Takes no ownership; nullptr restores the default service.
    static void install(MessageService *service);
    // The service used when none is installed: the application sets its Qt boxes
    // here; before that, texts go to the standard error and boxes take their first button.
    static void setDefault(MessageService *service);
};

// The notice box of the screens: caption "Atenção", information icon, OK.
void showAttention(const QString &text, QWidget *owner = nullptr);

// Shortcut for MessageService::instance().show(...).
MessageButton showMessage(const QString &caption, const QString &text, MessageIcon icon, int buttons = ButtonOk,
                          QWidget *owner = nullptr);
