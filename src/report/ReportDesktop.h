#pragma once

#include <QString>

// The desktop's own programs: the default application for a file and the
// mail client, started through the freedesktop tools (xdg-open, xdg-email).
// Tests install a stand-in that records the calls.
class ReportDesktop
{
public:
    virtual ~ReportDesktop() = default;
    // False when the desktop has no program for the file's type.
    virtual bool openFile(const QString &path);
    // A new message in the user's mail client with the file attached; false
    // when the desktop has no mail client.
    virtual bool composeMail(const QString &subject, const QString &attachment);

    static ReportDesktop &instance();
    // Takes no ownership; nullptr restores the desktop's programs.
    static void install(ReportDesktop *desktop);
};
