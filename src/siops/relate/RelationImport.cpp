/*
 * Applies a relation file's rows to a revenue or expense tab in two passes. First every row is
 * checked against the size of the tab's code field; then each row is handed to a page-specific
 * relate function that finds matching records and gives them the file's code. The whole import
 * acts as one unit: a snapshot of the tab's data is taken before the first change and restored if
 * any row fails. The outcome counts the rows that matched and the records that received a code.
 */
#include "siops/relate/RelationImport.h"

#include <functional>
#include <vector>

#include "data/TextUtil.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DetachedControls.h"
#include "platform/AppError.h"
#include "siops/relate/RelationFile.h"
#include "siops/relate/ScopedFilter.h"

namespace {

struct FileRow
{
    int number; // 1-based, in the file's order
    QString code;
    QString account;
};

// What one file row did to the tab.
struct RowOutcome
{
    bool matched = false;
    int related = 0;
};

using Relate = std::function<RowOutcome(const QString &code, const QString &account)>;

// what: the end of the sentence on the row; detail: the error behind it, on a line of its own.
AppError rowError(const FileRow &row, const QString &what, const QString &detail = {})
{
    QString text = QStringLiteral("O código \"%1\", na linha %2 do arquivo, %3 Nenhuma conta foi alterada.")
                       .arg(row.code)
                       .arg(row.number)
                       .arg(what);
    if (!detail.isEmpty())
        text += u'\r' + detail;
    return AppError(text);
}

// The usable rows of the file, every one checked before the tab changes.
std::vector<FileRow> checkedRows(ClientDataSet &file, const Field &tabCode)
{
    std::vector<FileRow> rows;
    Field &code = file.FieldByName(RelationFile::CodeColumn);
    Field &account = file.FieldByName(RelationFile::AccountColumn);
    int number = 0;
    for (file.First(); !file.Eof(); file.Next()) {
        // Numbering counts every file row, including the empty ones skipped below, so messages
        // point to the row's real place in the file.
        const FileRow row{++number, code.AsString(), account.AsString()};
        if (row.code.isEmpty() || row.account.isEmpty())
            continue;
        // A field size of 0 turns the length check off. With a size of 30, a 31-character code
        // stops the import before anything changes.
        if (tabCode.Size() > 0 && row.code.size() > tabCode.Size())
            throw rowError(
                row,
                QStringLiteral("não cabe no campo %1, de %2 caracteres.").arg(tabCode.FieldName()).arg(tabCode.Size()));
        rows.push_back(row);
    }
    return rows;
}

// Relates each usable row of the file, with the tab detached; on a failure the
// tab gets back every record and change it had.
RelationImport::Outcome eachRow(ClientDataSet &file, ClientDataSet &tab, const Relate &relate)
{
    const std::vector<FileRow> rows = checkedRows(file, tab.FieldByName(RelationFile::CodeColumn));
    const DataPacket before = tab.Data();
    RelationImport::Outcome outcome;
    try {
        const DetachedControls detached(tab);
        for (const FileRow &row : rows) {
            try {
                const RowOutcome done = relate(row.code, row.account);
                outcome.matched += done.matched ? 1 : 0;
                outcome.related += done.related;
            } catch (const AppError &error) {
                // Only an AppError gets the row's sentence; any other exception passes through
                // unchanged and still triggers the restore below.
                throw rowError(row, QStringLiteral("não pôde ser importado."), error.message());
            }
        }
        tab.First();
    } catch (...) {
        // Restoring the snapshot undoes the records edited by earlier rows as well as the failing
        // one.
        tab.setData(before);
        throw;
    }
    return outcome;
}

void giveCode(ClientDataSet &tab, Field &codeField, const QString &code)
{
    tab.Edit();
    codeField.setAsString(code);
    tab.Post();
}

}

RelationImport::Outcome RelationImport::revenue(ClientDataSet &file, ClientDataSet &tab)
{
    return eachRow(file, tab, [&tab](const QString &code, const QString &account) {
        // Only the first record with that CODRE gets the code; a row with no such record counts as
        // neither matched nor related.
        if (!tab.Locate(QStringLiteral("CODRE"), account))
            return RowOutcome{};
        giveCode(tab, tab.FieldByName(RelationFile::CodeColumn), code);
        return RowOutcome{true, 1};
    });
}

RelationImport::Outcome RelationImport::expense(ClientDataSet &file, ClientDataSet &tab)
{
    return eachRow(file, tab, [&tab](const QString &code, const QString &account) {
        RowOutcome done;
        const ScopedFilter categories(tab,
                                      QStringLiteral("CATEC LIKE '") + text::quoted(account) + QStringLiteral("%'"));
        Field &tabCode = tab.FieldByName(RelationFile::CodeColumn);
        for (tab.First(); !tab.Eof(); tab.Next()) {
            // A row counts as matched when any category falls in the filter, even if all of them
            // already have a code.
            done.matched = true;
            // Codes already present are kept; only empty ones are filled.
            if (!tabCode.AsString().isEmpty())
                continue;
            // Editing the code leaves CATEC untouched, so the record stays in the filter and Next
            // carries on from it.
            giveCode(tab, tabCode, code);
            ++done.related;
        }
        return done;
    });
}
