#pragma once

#include <QString>

class ClientDataSet;

// After a code is picked for an account: every record whose account code
// begins with the picked account's (its sub-accounts, matched by text, so
// 4110 counts as a sub-account of 411) and has no code gets the same code;
// records that have one keep it. The cursor then goes back to the record it
// started from, found again by returnFields, and the grids repaint once.
//
//     SubAccountPropagation::apply(cdsRECEITA, "CONTA_SIOPS_2016", "CODRE", "FICHA;CODRE");
class SubAccountPropagation
{
public:
    static void apply(ClientDataSet &dataSet, const QString &codeField, const QString &accountField,
                      const QString &returnFields);
};
