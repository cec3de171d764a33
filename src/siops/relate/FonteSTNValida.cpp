/*
 * Decides whether a fund-source code is accepted in a year. It reduces the code to its digits,
 * reads them as one number, and looks up the three-digit group and four-digit detail in a fixed
 * table of detail lists, one list per year range. The form without a year takes the year from the
 * client query, using whatever row that query is on when it is already open.
 */
#include "siops/relate/FonteSTNValida.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "data/GeneralRoutines.h"
#include "data/Tdm.h"

namespace {

// A code is a first digit (1 or 2, both accepting the same pairs), a
// three-digit group and four detail digits.
struct Group
{
    int group;
    std::vector<int> details2019;
    std::vector<int> details2020;
};

const std::vector<Group> &groups()
{
    // The table is built once, on first use.
    static const std::vector<Group> list = [] {
        std::vector<Group> g;
        for (int group : {1,   90,  111, 112, 113, 114, 115, 120, 121, 122, 123, 124, 125, 130, 140, 150, 151,
                          152, 190, 211, 212, 213, 214, 215, 220, 230, 240, 250, 290, 311, 312, 390, 430, 450,
                          510, 520, 530, 540, 610, 620, 630, 910, 920, 930, 940, 950, 971, 972, 979, 980, 990})
            g.push_back({group, {0}, {0}});
        g.push_back({116, {0, 40, 60}, {0, 40, 60}});
        g.push_back({117, {0, 40, 60}, {0, 40, 60}});
        g.push_back({410, {0, 111, 121, 131, 211, 212, 213, 214, 215, 221, 222, 231, 232, 390, 511, 611, 621}, {0}});
        g.push_back(
            {420, {0, 111, 121, 131, 211, 212, 213, 214, 215, 221, 223, 231, 232, 390, 391, 511, 611, 621}, {0}});
        // An empty 2019 list rejects every code of the group in 2019.
        g.push_back({550, {}, {0}});
        g.push_back({961, {}, {0}});
        g.push_back({962, {}, {0}});
        return g;
    }();
    return list;
}

bool accepted(qint64 number, int year)
{
    // For 11160040: first is 1, group is 116 and detail is 40, which group 116 accepts in both
    // years. A number of fewer than eight digits gets first 0, and one of nine or more gets first
    // 10 or above; both are rejected.
    const int first = static_cast<int>(number / 10000000);
    if (first != 1 && first != 2)
        return false;
    const int group = static_cast<int>(number / 10000 % 1000);
    const int detail = static_cast<int>(number % 10000);
    for (const Group &g : groups()) {
        if (g.group != group)
            continue;
        // Any year other than 2019 uses the later list; years before 2019 never reach this point.
        const std::vector<int> &details = year == 2019 ? g.details2019 : g.details2020;
        return std::find(details.begin(), details.end(), detail) != details.end();
    }
    // A group absent from the table is rejected.
    return false;
}

int clientYear()
{
    db::Query &client = dm->qrCliente;
    if (!client.isOpen()) {
        client.open();
        client.next();
    }
    return client.value(QStringLiteral("MEXER")).toInt();
}

}

bool FonteSTNValida(const QString &code, int year)
{
    if (year < 2019)
        return true;
    QString digits = SoNumeros(code);
    // A code with no digits becomes 0, which is then rejected because its first digit is 0.
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    // Numbers above the 32-bit signed limit are rejected before any lookup.
    if (!ok || number > std::numeric_limits<qint32>::max())
        return false;
    return accepted(number, year);
}

bool FonteSTNValida(const QString &code)
{
    return FonteSTNValida(code, clientYear());
}
