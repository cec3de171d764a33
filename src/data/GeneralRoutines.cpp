/*
 * Shows typed message dialogs, cleans and masks code strings, builds a LIKE search condition,
 * rounds decimals and finds the last day of a month. Mensagem goes through MensagemBotoes, which
 * passes the caption and icon that the MsgDlgType selects to showMessage. Arredonda prints the
 * value with 18 significant digits, keeps the digits down to the requested place and adds one unit
 * when the first dropped digit is 5 or more, so it rounds the printed decimal rather than the
 * binary value.
 */
#include "data/GeneralRoutines.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QDate>

#include "data/TextUtil.h"
#include "platform/ConversionError.h"

namespace {

QString caption(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return QStringLiteral("Aviso");
    case MsgDlgType::Error:
        return QStringLiteral("Erro");
    case MsgDlgType::Information:
        return QStringLiteral("Informação");
    case MsgDlgType::Confirmation:
        return QStringLiteral("Confirmação");
    case MsgDlgType::Custom:
        break;
    }
    // Custom takes the application name as its caption.
    return QCoreApplication::applicationName();
}

MessageIcon icon(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return MessageIcon::Warning;
    case MsgDlgType::Error:
        return MessageIcon::Error;
    case MsgDlgType::Information:
        return MessageIcon::Information;
    case MsgDlgType::Confirmation:
        return MessageIcon::Question;
    case MsgDlgType::Custom:
        break;
    }
    return MessageIcon::None;
}

// Digits of a rounded decimal, the last one standing for 10^exponent.
struct Decimal
{
    bool negative = false;
    QString digits;
    int exponent = 0;

    double toDouble() const
    {
        // An empty or all-zero digit string gives plain 0.0, so a negative value rounded to
        // nothing does not come back as -0.0.
        if (digits.isEmpty() || digits.count(QLatin1Char('0')) == digits.size())
            return 0.0;
        const QString text =
            (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char('e') + QString::number(exponent);
        return text.toDouble();
    }
};

// Adds one unit at the last digit, carrying to the left.
void incrementLast(QString &digits, int &exponent)
{
    // Example: "999" with exponent -2 becomes "000" in the loop, then "1000" chopped to "100" with
    // exponent -1, that is 9.99 + 0.01 = 10.0; the digit count stays the same.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = QLatin1Char('0');
    }
    digits.prepend(QLatin1Char('1'));
    digits.chop(1);
    ++exponent;
}

}

void Mensagem(const QString &Text, MsgDlgType DlgType)
{
    MensagemBotoes(Text, DlgType, ButtonOk);
}

void MensagemBotoes(const QString &Text, MsgDlgType DlgType, int Buttons)
{
    showMessage(caption(DlgType), Text, icon(DlgType), Buttons);
}

QString TrocaEspacos(const QString &Text)
{
    return QString(Text).replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString SoNumeros(const QString &Text)
{
    QString digits;
    for (const QChar c : Text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

QString StrZero(const QString &Text, int Width)
{
    return Text.size() >= Width ? Text : QString(Width - Text.size(), QLatin1Char('0')) + Text;
}

QString RetiraPontos(const QString &Text)
{
    return QString(Text).remove(QLatin1Char('.'));
}

QVariant IIf(bool Cond, const QVariant &A, const QVariant &B)
{
    return Cond ? A : B;
}

QString FormataCodigo(const QString &Code, int Year)
{
    // Blanks become "_" before the dots go, so a blank keeps its position in the masked code.
    const QString c = RetiraPontos(TrocaEspacos(Code));
    const QString dot = QStringLiteral(".");
    // Ten characters split 4, 2, 1, 1, 2: "1112010100" gives "1112.01.0.1.00".
    if (Year >= 2018)
        return text::copy(c, 1, 4) + dot + text::copy(c, 5, 2) + dot + text::copy(c, 7, 1) + dot + text::copy(c, 8, 1)
               + dot + text::copy(c, 9, 2);
    return FormataCodigoArquivo(c);
}

QString FormataCodigoArquivo(const QString &Code)
{
    const QString dot = QStringLiteral(".");
    // Split 1, 1, 2, 2, 2, 2: "1112010100" gives "1.1.12.01.01.00".
    return text::copy(Code, 1, 1) + dot + text::copy(Code, 2, 1) + dot + text::copy(Code, 3, 2) + dot
           + text::copy(Code, 5, 2) + dot + text::copy(Code, 7, 2) + dot + text::copy(Code, 9, 2);
}

QString MontaLike(const QString &FieldExpr, const QString &Text)
{
    QStringList parts = Text.split(QLatin1Char(';'));
    QString condition;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Only the last part keeps its blanks. With NOME and "ab ;cd" the result is " (Upper(NOME)
        // like 'AB%') AND  (Upper(NOME) like '%CD%')"; an empty Text still gives one part and the
        // condition like '%'.
        QString part = i + 1 < parts.size() ? text::trimBlanks(parts[i]) : parts[i];
        // The text is the user's: a quote in it must not end the literal.
        part = text::quoted(text::upperAscii(part));
        const QString pattern = i == 0 ? part + QLatin1Char('%') : QLatin1Char('%') + part + QLatin1Char('%');
        if (i > 0)
            condition += QStringLiteral(" AND ");
        condition +=
            QStringLiteral(" (Upper(") + FieldExpr + QStringLiteral(") like '") + pattern + QStringLiteral("')");
    }
    return condition;
}

double Arredonda(int Decimals, double Value)
{
    // NaN, infinities and zero come back unchanged.
    if (!std::isfinite(Value) || Value == 0.0)
        return Value;
    constexpr int kPrecision = 18;
    // Negative Decimals act as 0, and more than 18 as 18.
    Decimals = std::clamp(Decimals, 0, kPrecision);

    // "d.ddddddddddddddddde±x": the value with 18 significant digits.
    const QString scientific = QString::number(Value, 'e', kPrecision - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    Decimal d;
    d.negative = scientific.startsWith(QLatin1Char('-'));
    d.digits = scientific.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    const int pointExponent = scientific.mid(e + 1).toInt(); // the first digit stands for 10^pointExponent
    // Example: 123.456 prints as 1.23456000000000000e+02, giving digits "123456000000000000",
    // pointExponent 2 and exponent 2 - 17 = -15.
    d.exponent = pointExponent - (kPrecision - 1);

    // Digits kept: those down to 10^-Decimals.
    const int kept = pointExponent + 1 + Decimals;
    // Every printed digit already lies within the requested places, so the value is only rebuilt
    // from them.
    if (kept >= kPrecision)
        return d.toDouble();
    // Example: 0.0004 with Decimals 2 has pointExponent -4 and kept -1, so 0.0.
    if (kept < 0)
        return 0.0;
    const bool up = d.digits.at(kept) >= QLatin1Char('5');
    d.digits = d.digits.left(kept);
    d.exponent = -Decimals;
    // A kept count of 0 leaves no digit: 0.006 with Decimals 2 becomes "0", then "1" at exponent
    // -2, so 0.01, while 0.004 stays 0.0.
    if (d.digits.isEmpty())
        d.digits = QStringLiteral("0");
    if (up)
        incrementLast(d.digits, d.exponent);
    return d.toDouble();
}

quint16 UltimoDiaMes(quint16 Month, quint16 Year)
{
    // The result is the day before the first of the next month: for Month 2 and Year 2024, 1 March
    // 2024 minus one day gives 29. Month 12 moves to January of Year + 1, so Year 9999 with Month
    // 12 throws, and Month 0 gives 31.
    quint16 month = static_cast<quint16>(Month + 1);
    quint16 year = Year;
    if (month > 12) {
        month = 1;
        year = static_cast<quint16>(Year + 1);
    }
    if (month < 1 || year < 1 || year > 9999)
        throw ConversionError(QStringLiteral("Invalid argument to date encode"));
    return static_cast<quint16>(QDate(year, month, 1).addDays(-1).day());
}

QString VersaoExe()
{
    return QCoreApplication::applicationVersion();
}
