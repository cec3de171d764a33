#pragma once

#include <QString>
#include <QStringView>

// A LIKE pattern of the filter language: "%" matches any run of characters
// (the empty one too), "_" any one character, everything else itself.
class LikePattern
{
public:
    LikePattern() = default;
    LikePattern(const QString &pattern, bool caseInsensitive);

    bool matches(QStringView text) const;

private:
    QString m_pattern;
    bool m_caseInsensitive = false;
};
