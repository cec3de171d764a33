#include "support/CaseName.h"

std::string caseName(const QString &text)
{
    std::string name;
    bool wordStarts = true;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isMark() || c == u'\'')
            continue; // "não" is "nao", "it's" one word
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
