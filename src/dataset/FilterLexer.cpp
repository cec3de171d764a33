/*
 * Scans a filter text left to right with one token of lookahead. The constructor reads the first
 * token, peek returns it, and take hands it over and reads the next one. read skips spaces,
 * records the 1-based start position and picks a reader by the first character: quote, bracket,
 * letter or underscore, digit, or else a symbol. Unterminated texts, a missing ']' and unknown
 * characters raise a DatasetError with the position and the whole text.
 */
#include "dataset/FilterLexer.h"

#include "dataset/DatasetError.h"

FilterLexer::FilterLexer(const QString &source)
    : m_source(source)
{
    m_current = read();
}

FilterLexer::Token FilterLexer::take()
{
    Token token = m_current;
    m_current = read();
    return token;
}

static bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

FilterLexer::Token FilterLexer::read()
{
    const int n = m_source.size();
    while (m_pos < n && m_source[m_pos].isSpace())
        ++m_pos;
    Token token;
    // Set before reading, so the End token carries the position just past the text, e.g. 6 for "A
    // = 1".
    token.position = m_pos + 1;
    if (m_pos >= n)
        return token;
    const QChar c = m_source[m_pos];
    if (c == u'\'')
        readText(token);
    else if (c == u'[')
        readBracketedName(token);
    else if (isNameStart(c))
        readName(token);
    else if (c.isDigit() || (c == u'.' && m_pos + 1 < n && m_source[m_pos + 1].isDigit()))
        readNumber(token);
    else
        readSymbol(token);
    return token;
}

// 'it''s': a doubled apostrophe stands for one.
void FilterLexer::readText(Token &token)
{
    const int n = m_source.size();
    token.kind = Kind::Text;
    for (++m_pos;; ++m_pos) {
        // Reaching the end inside quotes reports the position of the opening quote.
        if (m_pos >= n)
            throw DatasetError(QStringLiteral("Filtro inválido: texto entre apóstrofos sem o apóstrofo final "
                                              "(posição %1 de \"%2\").")
                                   .arg(token.position)
                                   .arg(m_source));
        if (m_source[m_pos] == u'\'') {
            if (m_pos + 1 < n && m_source[m_pos + 1] == u'\'') {
                token.text += u'\'';
                ++m_pos;
                continue;
            }
            ++m_pos;
            return;
        }
        token.text += m_source[m_pos];
    }
}

void FilterLexer::readBracketedName(Token &token)
{
    token.kind = Kind::Name;
    // The name is everything up to the first ']', spaces included, as in [VALOR PAGO]; such a name
    // cannot contain ']'.
    int end = m_source.indexOf(u']', m_pos);
    if (end < 0)
        throw DatasetError(
            QStringLiteral("Filtro inválido: falta ']' (posição %1 de \"%2\").").arg(token.position).arg(m_source));
    token.text = m_source.mid(m_pos + 1, end - m_pos - 1);
    m_pos = end + 1;
}

void FilterLexer::readName(Token &token)
{
    token.kind = Kind::Name;
    int start = m_pos;
    // Digits may follow the first character, so COL1 is one name.
    while (m_pos < m_source.size() && (isNameStart(m_source[m_pos]) || m_source[m_pos].isDigit()))
        ++m_pos;
    token.text = m_source.mid(start, m_pos - start);
}

void FilterLexer::readNumber(Token &token)
{
    token.kind = Kind::Number;
    int start = m_pos;
    // Any run of digits and dots is taken; the parser decides whether it is a valid number.
    while (m_pos < m_source.size() && (m_source[m_pos].isDigit() || m_source[m_pos] == u'.'))
        ++m_pos;
    token.text = m_source.mid(start, m_pos - start);
}

// Parentheses, commas and the operators =, <, <=, <>, > and >=.
void FilterLexer::readSymbol(Token &token)
{
    const QChar c = m_source[m_pos++];
    switch (c.unicode()) {
    case '(':
        token.kind = Kind::Open;
        return;
    case ')':
        token.kind = Kind::Close;
        return;
    case ',':
        token.kind = Kind::Comma;
        return;
    case '=':
        token.kind = Kind::Operator;
        token.text = QStringLiteral("=");
        return;
    case '<':
    case '>':
        token.kind = Kind::Operator;
        token.text = c;
        // Takes the longest operator: <=, <> and >= read a second character, while "><" stays two
        // tokens.
        if (m_pos < m_source.size() && (m_source[m_pos] == u'=' || (c == u'<' && m_source[m_pos] == u'>')))
            token.text += m_source[m_pos++];
        return;
    default:
        throw DatasetError(QStringLiteral("Filtro inválido: caractere '%1' inesperado (posição %2 de \"%3\").")
                               .arg(c)
                               .arg(token.position)
                               .arg(m_source));
    }
}
