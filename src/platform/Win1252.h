#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 is the code page of the installation's INI and text files and
// of the databases' texts; every conversion goes through here.
namespace Win1252 {
QString decode(const QByteArray &bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString &text);
// False when the text holds a character that the code page cannot carry.
bool canEncode(const QString &text);
}
