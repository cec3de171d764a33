#pragma once

#include <QString>

class QDate;

// The application's short date format: the regional one (the default locale's) until a screen sets its
// own (the generation screens set "dd/MM/yyyy" when shown, and it stays for
// the rest of the run). Every short date the program shows is written with it.
//
//     ShortDateFormat::set(QStringLiteral("dd/MM/yyyy"));
//     label->setText(ShortDateFormat::text(QDate::currentDate()));
class ShortDateFormat
{
public:
    static QString format();
    static void set(const QString &format);
    static QString text(const QDate &date);
};
