#pragma once

#include <QString>

// The desktop's own programs: the default application for a file and the
// mail client. Tests install a stand-in that records the calls.
class ReportDesktop
{
public:
    virtual ~ReportDesktop() = default;
    virtual bool openFile(const QString &path);
    // A new message in the user's mail client with the file attached.
    virtual bool composeMail(const QString &subject, const QString &attachment);

    static ReportDesktop &instance();
    // Takes no ownership; nullptr restores the desktop's programs.
    static void install(ReportDesktop *desktop);
};
