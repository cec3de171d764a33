#pragma once

#include <memory>

#include <QString>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "siops/common/DataSetGrid.h"

namespace db {
class Connection;
}

// The three pages of the code relating dialog: one per kind of accounting item.
enum class RelatingPage { Revenue = 0, Expense = 1, Deduction = 2 };
// The two tabs of a page: the current exercise's database and the next one's.
enum class RelatingYear { Current = 0, Next = 1 };

// One tab of the code relating dialog: the accounting items of one kind in
// one year's database, read by a statement through a provider into a client
// dataset, in which all editing happens, and the grid that shows them. The
// provider writes back only the code column, by the key columns, into the
// statement's first table (RECDIS, TABCATEC or RECORC_DEDUCOES).
//
// The grid goes before the dataset it shows, and the dataset before the provider.
class RelatingTab
{
public:
    RelatingTab(RelatingPage page, RelatingYear year, db::Connection &connection, const QString &dataSetName);
    ~RelatingTab();
    RelatingTab(const RelatingTab &) = delete;
    RelatingTab &operator=(const RelatingTab &) = delete;

    RelatingPage page() const { return m_page; }
    RelatingYear year() const { return m_year; }
    db::Connection &connection() const { return m_connection; }
    ClientDataSet &dataSet() { return m_dataSet; }
    DataSetProvider &provider() { return m_provider; }

    // The grid over the dataset, placed on the tab's sheet.
    DataSetGrid *createGrid(QWidget *sheet, const QString &objectName);
    DataSetGrid *grid() const { return m_grid.get(); }

    QString codeField() const;    // CONTA_SIOPS_2016, or CONTA_SIOPS on the deduction page
    QString accountField() const; // CODRE, CATEC or CODRE_REF
    QString nameField() const;    // NOMRE or NOME
    QString listFile() const;     // the code list its picks show
    QString pickerTitle() const;
    // The fields by which a picked record is found again after its code went to its sub-accounts.
    QString returnFields() const;
    // Whether a picked code goes to the record's sub-accounts (revenue and expense).
    bool propagates() const { return m_page != RelatingPage::Deduction; }

    // The statement of a page; the revenue one ends with the state's deduction condition.
    static QString statement(RelatingPage page);
    // Reads the tab again from its database, its statement set anew; pending codes are dropped.
    void load();

private:
    RelatingPage m_page;
    RelatingYear m_year;
    db::Connection &m_connection;
    DataSetProvider m_provider;
    ClientDataSet m_dataSet;
    std::unique_ptr<DataSetGrid> m_grid;
};
