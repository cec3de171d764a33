#pragma once

#include <QString>

// A large synthetic municipality for the benchmarks: the 2019 database with
// revenue records, forecasts, entries (deductions and FUNDEB among them) and
// forecast deductions, expense categories and records of function 10 with
// commitments, liquidations and payments; the 2020 database with the same
// records and budget; both relations (CONTA_SIOPS_2016 and the older
// CONTA_SIOPS) filled; and the 2018 and 2016 code lists in the
// auxiliary-tables folder. "MERU.INI" points the program at them.
class SyntheticMunicipality
{
public:
    static const int revenueRecords;
    static const int revenueEntries;
    static const int expenseRecords;
    static const int commitments;

    // The revenue codes the records are related to; the revenue statement reads
    // all entries once per code, so its time grows with them.
    static const int defaultRevenueCodes = 60;

    // Builds it all under work (MERU.INI in work, the databases under work/MERU_8/), saying so on the console.
    static void build(const QString &work, int revenueCodes = defaultRevenueCodes);
    // A municipality of revenue records alone, one code each, and a revenue
    // list of twice as many codes, every other one of them in the data.
    static void buildManyRevenueCodes(const QString &work, int count);
};
