#pragma once

#include <functional>
#include <optional>

#include <QString>

class ClientDataSet;

// Gives every account of a tab that has no SIOPS code one taken from the
// page's code list by a prefix search, only in the tab's dataset ("Salvar"
// writes it). For a prefix, the code is that of the first row of the list, in
// CODIGO order, whose code begins with the prefix and whose LINHA is not "N".
// Accounts that have a code keep it; an account for which no prefix finds a
// row stays without one. The grids repaint once, and the tab ends on its
// first record. Each returns how many accounts it gave a code.
class AutomaticRelating
{
public:
    // The older revenue code that the correlation table gives for the first
    // current code beginning with a prefix; nothing when no row matches (a
    // row whose older code is null gives an empty text).
    using Correlation = std::function<std::optional<QString>(const QString &prefix)>;

    // Expense categories: nine tries per category, its dotless CATEC and then
    // that code shortened by one character at a time; a code of eight
    // characters or fewer reaches the empty prefix, which any row matches.
    static int expense(ClientDataSet &tab, ClientDataSet &list);

    // Revenue accounts: the dotless CODRE (a leading "7" read as "1") is
    // looked up in the correlation, shortened by one character after each try
    // that finds nothing; the older code found (its leading character made "7"
    // again for a "7" account) is then searched in the list, shortened the
    // same way down to one character.
    static int revenue(ClientDataSet &tab, ClientDataSet &list, const Correlation &correlation);

    // The code of the first row of the list that may fill an empty code and
    // whose code begins with prefix; empty when there is none. The list is
    // searched through its CODIGO index.
    static QString firstFillableCode(ClientDataSet &list, const QString &prefix);
};
