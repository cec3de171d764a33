/*
 * Copies the current record's code onto every sub-account whose code is empty, then moves the
 * cursor back to the record it started from.
 */
#include "siops/relate/SubAccountPropagation.h"

#include "data/TextUtil.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DetachedControls.h"
#include "siops/relate/ScopedFilter.h"

void SubAccountPropagation::apply(ClientDataSet &dataSet, const QString &codeField, const QString &accountField,
                                  const QString &returnFields)
{
    // Code, account and the values of the return fields are read first, while the cursor is still
    // on the picked record; First() and Next() below move it.
    const QString code = dataSet.FieldByName(codeField).AsString();
    const QString account = dataSet.FieldByName(accountField).AsString();
    QVariantList returnTo;
    for (const QString &name : DataSetIndex::splitNames(returnFields))
        returnTo << dataSet.FieldByName(name).Value();

    // Lives past the inner block, so the filter is restored and Locate() runs while it is still in
    // force.
    const DetachedControls detached(dataSet);
    {
        const ScopedFilter subAccounts(dataSet, accountField + QStringLiteral(" LIKE '") + text::quoted(account)
                                                    + QStringLiteral("%'"));
        // The field is looked up once, and the loop reads it on each record the cursor visits
        // under the filter.
        Field &codeOf = dataSet.FieldByName(codeField);
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            // Records that already hold a code are left alone.
            if (!codeOf.AsString().isEmpty())
                continue;
            dataSet.Edit();
            codeOf.setAsString(code);
            dataSet.Post();
        }
    }
    // Searches by the remembered values of returnFields (for example FICHA;CODRE) after the filter
    // is gone, so every record can be found again.
    dataSet.Locate(returnFields, returnTo);
}
