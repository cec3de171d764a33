#pragma once

#include <QString>

// Text operations as the system's messages and statements count them:
// positions from 1, letters upper-cased by the ASCII rule only.
namespace text {

// a to z become A to Z; accented letters keep their case.
QString upperAscii(QString value);

// The count characters of value that start at position (1 for the first).
// A position before the first counts as the first; a count below 1 or a
// position past the end gives an empty text.
QString copy(const QString &value, qsizetype position, qsizetype count);

// Position (from 1) of the first occurrence of fragment, 0 when absent.
qsizetype pos(const QString &fragment, const QString &value);

// Blanks and control characters (up to U+0020) removed from both ends.
QString trimBlanks(const QString &value);

// Single quotes doubled, so that a value cannot end the SQL literal or the
// filter text literal it is put into.
QString quoted(QString value);

}
