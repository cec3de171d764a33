#pragma once

#include <QString>

// The large synthetic municipality of the benchmarks: 2,000 revenue records
// with 200,000 entries (deductions and FUNDEB among them), 50,000 expense
// records of which nine in ten are of the health function, over 13 sources
// and 10 sub-functions, and 100,000 commitments with their liquidations and
// payments; the next year holds the records without movements. The SIOPS code
// lists leave out a few of the codes the records use.
namespace SyntheticMunicipality {

extern const int kRevenueRecords;
extern const int kRevenueEntries;
extern const int kExpenseRecords;
extern const int kCommitments;

// Writes "MERU.INI" into the work folder (the executable's folder of the
// run) and builds the 2019 and 2020 databases and the code lists under
// work/MERU_8/; the database template comes from fixturesFolder.
void install(const QString &work, const QString &fixturesFolder);

}
