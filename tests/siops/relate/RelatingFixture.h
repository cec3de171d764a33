#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "siops/support/CodeListTestSupport.h"
#include "support/TestInstallation.h"

class Tdm;

// A small municipality of Goiás for the relating dialog: the 2019 database and,
// unless left out, the 2020 one, whose TABCATEC refuses the code 0000000000
// (a check constraint), and revenue and expense code lists of a few rows.
//
// 2019 revenue accounts, in CODRE order (FICHA, CODRE, code):
//   5 1718 1718010100 (listed)   1 411 -   4 4110 -   2 4111 -   3 4112 9999999999 (not listed)
//   7 4120 1000000000 (a title of the list)   8 4120 -   9 9510 - (a deduction code: left out in Goiás)
// 2019 expense categories of the health function (CATEC, code):
//   31901100 -   31901101 -   31901300 3190130000   33903000 -   44905200 -
//   and 33903900, used by no health record (not shown)
// 2020: revenue 1718 (FICHA 5) and 4111 (FICHA 2), both without code; the same expense categories, none coded.
class RelatingFixture
{
public:
    explicit RelatingFixture(bool withNextYear = true);
    ~RelatingFixture();

    // Creates the shared data module (the databases are in place).
    void openModule();
    void closeModule();

    QString path(int year) const;
    QString quadrel() const { return m_lists.quadrel(); }
    void writeList(const QString &fileName, const std::vector<CodeListInstallation::Row> &rows) const
    {
        m_lists.write2018(fileName, rows);
    }
    // Adds the auxiliary database with the revenue correlation rows (CODRE_ATUAL, CODRE_ANT, UF).
    void addCorrelation(const std::vector<QStringList> &rows);

    // The first column of the first row of a query on a year's database.
    QVariant value(int year, const QString &sql) const;
    void execute(int year, const QStringList &statements) const;
    // The code column of an account, straight from the database.
    QVariant revenueCode(int year, int ficha) const;
    QVariant expenseCode(int year, const QString &catec) const;

    TestInstallation &install() { return m_lists.installation(); }

    static const std::vector<CodeListInstallation::Row> revenueList;
    static const std::vector<CodeListInstallation::Row> expenseList;

private:
    CodeListInstallation m_lists;
    QString m_meru;
    std::unique_ptr<Tdm> m_module;
};
