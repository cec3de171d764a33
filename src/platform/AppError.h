#pragma once

#include <stdexcept>
#include <QString>

// Base of the system's own exceptions: a message for the user, in Portuguese
// where the system writes it, or the server's or library's text as it came.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message);

    QString message() const { return QString::fromUtf8(what()); }
};
