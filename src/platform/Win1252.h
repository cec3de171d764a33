#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 is the code page of the installation's INI and text files and
// of the databases' texts; every conversion goes through here.
namespace Win1252 {
// Every byte has a character: the five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, as Windows decodes them, so that encode() gives them back.
QString decode(const QByteArray &bytes);
// Each character outside the code page (such as "Ω", an emoji or a lone
// surrogate) becomes one '?', the default character of the Windows
// conversions; no letter is replaced by a look-alike. Use canEncode() first
// where the loss must be refused rather than accepted.
QByteArray encode(const QString &text);
// False when the text holds a character that the code page cannot carry.
bool canEncode(const QString &text);
}
