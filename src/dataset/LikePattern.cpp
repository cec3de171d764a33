/*
 * Matches text against a LIKE pattern without regular expressions. A case-insensitive pattern is
 * upper-cased once here, and each input is upper-cased on every call.
 */
#include "dataset/LikePattern.h"

LikePattern::LikePattern(const QString &pattern, bool caseInsensitive)
    : m_pattern(caseInsensitive ? pattern.toUpper() : pattern)
    , m_caseInsensitive(caseInsensitive)
{}

// Greedy match that goes back to the last "%" on a mismatch: linear in the
// usual cases, never exponential.
bool LikePattern::matches(QStringView input) const
{
    QString upper;
    QStringView text = input;
    if (m_caseInsensitive) {
        upper = input.toString().toUpper();
        text = upper;
    }
    const qsizetype n = text.size(), m = m_pattern.size();
    // star holds the last '%' in the pattern and mark the text index where it resumes. On a
    // mismatch, the '%' absorbs one more character; for "A%C" against "ABC", B fails against C,
    // mark moves to 2 and C matches.
    qsizetype i = 0, p = 0, star = -1, mark = 0;
    while (i < n) {
        if (p < m && (m_pattern[p] == u'_' || (m_pattern[p] != u'%' && m_pattern[p] == text[i]))) {
            ++i;
            ++p;
        } else if (p < m && m_pattern[p] == u'%') {
            star = p++;
            mark = i;
        } else if (star >= 0) {
            p = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    // Trailing '%' match the empty run; an empty pattern matches only empty text.
    while (p < m && m_pattern[p] == u'%')
        ++p;
    return p == m;
}
