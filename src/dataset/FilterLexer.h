#pragma once

#include <QString>

// Splits a filter text into tokens: names, quoted texts ('it''s'), numbers,
// parentheses, commas and the comparison operators.
class FilterLexer
{
public:
    enum class Kind { Name, Text, Number, Open, Close, Comma, Operator, End };
    struct Token
    {
        Kind kind = Kind::End;
        QString text;     // the name, the text without quotes, the number or the operator
        int position = 0; // 1-based, for messages
    };

    explicit FilterLexer(const QString &source);

    const Token &peek() const { return m_current; }
    Token take();

private:
    Token read();
    void readText(Token &token);
    void readBracketedName(Token &token);
    void readName(Token &token);
    void readNumber(Token &token);
    void readSymbol(Token &token);

    QString m_source;
    int m_pos = 0;
    Token m_current;
};
