/*
 * Finds the first table of a SELECT text in one pass over its characters. Quoted texts and
 * comments are jumped over whole, and parentheses raise and lower a depth counter. The first
 * whole-word FROM met at depth zero ends the scan, and the name after it is returned.
 */
#include "dataset/SelectStatement.h"

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Skips a quoted text, a comment or nothing; returns the position after it.
qsizetype skipQuotedOrComment(const QString &sql, qsizetype i)
{
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
        // A doubled quote ('it''s') stays inside the text, so the search goes on past the pair; an
        // unclosed quote runs to the end of the statement.
        qsizetype end = sql.indexOf(c, i + 1);
        while (end >= 0 && end + 1 < sql.size() && sql[end + 1] == c)
            end = sql.indexOf(c, end + 2);
        return end < 0 ? sql.size() : end + 1;
    }
    if (sql.mid(i, 2) == QLatin1String("--")) {
        qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? sql.size() : end + 1;
    }
    if (sql.mid(i, 2) == QLatin1String("/*")) {
        qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    // Returning i unchanged tells firstTable that nothing was skipped here.
    return i;
}

QString nameAt(const QString &sql, qsizetype i)
{
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (i >= sql.size())
        return {};
    if (sql[i] == u'"') {
        qsizetype end = sql.indexOf(u'"', i + 1);
        // A quoted name without its closing quote gives an empty name.
        return end < 0 ? QString() : sql.mid(i + 1, end - i - 1);
    }
    qsizetype start = i;
    while (i < sql.size() && isNameChar(sql[i]))
        ++i;
    return sql.mid(start, i - start).toUpper();
}

}

QString SelectStatement::firstTable(const QString &sql)
{
    int depth = 0;
    for (qsizetype i = 0; i < sql.size();) {
        qsizetype after = skipQuotedOrComment(sql, i);
        if (after != i) {
            i = after;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && (c == u'F' || c == u'f') && (i == 0 || !isNameChar(sql[i - 1]))
                   && sql.mid(i, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0
                   && (i + 4 >= sql.size() || !isNameChar(sql[i + 4]))) {
            // FROM counts only as a whole word: the characters before and after it must not be
            // name characters, so "FROMAGE" or "X_FROM" is passed over.
            return nameAt(sql, i + 4);
        }
        ++i;
    }
    return {};
}
