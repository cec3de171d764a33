#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

// A bimester of the exercise, 1 to 6, as the screens list it and the runs and
// reports use it: the period runs from 1 January to the last day of the
// bimester's second month.
//
//     const Bimester third(3);
//     third.itemText();          // "3º Bimestre (Maio - Junho)"
//     third.reference();         // "3º_Bimestre_", the start of every file name
//     third.periodEnd(2019);     // "30.06.2019"
class Bimester
{
public:
    static constexpr int kCount = 6;

    // The six items of the bimester lists, in order.
    static const QStringList &items();
    // The bimester a text begins with: a list item or a file-name reference
    // ("3º Bimestre (Maio - Junho)", "3º_Bimestre_"); none for any other text.
    static std::optional<Bimester> fromText(const QString &text);

    // number is 1 to 6; anything else throws std::out_of_range.
    explicit Bimester(int number);

    int number() const { return m_number; }
    bool isSixth() const { return m_number == kCount; }
    QString itemText() const;
    // The item's first two characters, an underscore and "Bimestre_".
    QString reference() const;
    int lastMonth() const { return 2 * m_number; }
    QDate firstDay(int year) const;
    QDate lastDay(int year) const;
    // The period's ends as the statements write dates: "01.01.yyyy" and "dd.mm.yyyy".
    QString periodStart(int year) const;
    QString periodEnd(int year) const;

    bool operator==(const Bimester &) const = default;

private:
    int m_number;
};
