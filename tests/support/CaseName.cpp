/*
 * Turns texts and signal numbers into ASCII names that GoogleTest accepts for parameterised cases.
 */
#include "support/CaseName.h"

#include <cctype>
#include <cstring>

std::string caseName(const QString &text)
{
    std::string name;
    bool wordStarts = true;
    // Decomposition splits an accented letter into its base letter and a mark, so "é" keeps its
    // "e".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isMark() || c == u'\'')
            continue; // "não" is "nao", "it's" one word
        // Any other non-ASCII or non-alphanumeric character ends the word and is dropped, which
        // keeps the cast to char in range.
        if (c.unicode() > 0x7F || !c.isLetterOrNumber()) {
            wordStarts = true;
            continue;
        }
        name += static_cast<char>(wordStarts ? c.toUpper().unicode() : c.unicode());
        wordStarts = false;
    }
    return name;
}

std::string caseName(const char *utf8)
{
    return caseName(QString::fromUtf8(utf8));
}

std::string caseName(const std::string &utf8)
{
    return caseName(QString::fromStdString(utf8));
}

std::string literalCaseName(const std::string &text)
{
    if (text.empty())
        return "Empty";
    std::string name = text;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::string signalCaseName(int signalNumber)
{
    // glibc gives the name without "SIG", or null for an unknown number, which falls back to its
    // decimal digits.
    const char *abbreviation = ::sigabbrev_np(signalNumber);
    return abbreviation ? "SIG" + std::string(abbreviation) : std::to_string(signalNumber);
}
