#include "siops/relate/RelationImport.h"

#include <functional>

#include "data/TextUtil.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DetachedControls.h"
#include "siops/relate/RelationFile.h"
#include "siops/relate/ScopedFilter.h"

namespace {

// Calls relate(code, account) for each usable row of the file, with the tab detached.
int eachRow(ClientDataSet &file, ClientDataSet &tab, const std::function<int(const QString &, const QString &)> &relate)
{
    int related = 0;
    const DetachedControls detached(tab);
    Field &code = file.FieldByName(RelationFile::CodeColumn);
    Field &account = file.FieldByName(RelationFile::AccountColumn);
    for (file.First(); !file.Eof(); file.Next()) {
        if (code.AsString().isEmpty() || account.AsString().isEmpty())
            continue;
        related += relate(code.AsString(), account.AsString());
    }
    tab.First();
    return related;
}

void giveCode(ClientDataSet &tab, Field &codeField, const QString &code)
{
    tab.Edit();
    codeField.setAsString(code);
    tab.Post();
}

}

int RelationImport::revenue(ClientDataSet &file, ClientDataSet &tab)
{
    Field &tabCode = tab.FieldByName(RelationFile::CodeColumn);
    return eachRow(file, tab, [&](const QString &code, const QString &account) {
        if (!tab.Locate(QStringLiteral("CODRE"), account))
            return 0;
        giveCode(tab, tabCode, code);
        return 1;
    });
}

int RelationImport::expense(ClientDataSet &file, ClientDataSet &tab)
{
    Field &tabCode = tab.FieldByName(RelationFile::CodeColumn);
    return eachRow(file, tab, [&](const QString &code, const QString &account) {
        int filled = 0;
        const ScopedFilter categories(tab,
                                      QStringLiteral("CATEC LIKE '") + text::quoted(account) + QStringLiteral("%'"));
        for (tab.First(); !tab.Eof(); tab.Next()) {
            if (!tabCode.AsString().isEmpty())
                continue;
            giveCode(tab, tabCode, code);
            ++filled;
        }
        return filled;
    });
}
