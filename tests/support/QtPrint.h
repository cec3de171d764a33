/*
 * PrintTo overloads that GoogleTest uses in failure messages: text in quotes, a size as 640x480, a
 * variant as its type name and its text.
 */
#pragma once

#include <ostream>
#include <QSize>
#include <QString>
#include <QVariant>

// Lets GoogleTest print Qt values readably in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSize &size, std::ostream *os)
{
    *os << size.width() << 'x' << size.height();
}

inline void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}
