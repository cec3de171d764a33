// libFuzzer entry for the SIOPS code-list loader: any file must either load
// with the layout's columns or raise a DatasetError, never crash or hang; a
// loaded list must then answer the questions the screens ask of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "dataset/ClientDataSet.h"
#include "dataset/DatasetError.h"
#include "fuzz/FuzzFile.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/SiopsRowKind.h"

namespace {

void use(ClientDataSet &list, SiopsListLayout layout)
{
    // Every column of the layout is there, whatever the file held.
    for (const FieldDef &def : SiopsCodeList::fields(layout))
        if (!list.FindField(def.name))
            std::abort();
    const QString marker = SiopsCodeList::markerField(layout);
    QString firstCode;
    for (list.First(); !list.Eof(); list.Next()) {
        for (int i = 0; i < list.FieldCount(); ++i)
            list.Fields(i).AsString();
        if (firstCode.isEmpty())
            firstCode = list.FieldByName(QStringLiteral("CODIGO")).AsString();
        SiopsRowKind::paintedAsTitle(list.FieldByName(marker).AsString());
    }
    SiopsRowKind::listsCodableCode(list, firstCode);
    list.setFilterCaseInsensitive(true);
    list.setFilter(QStringLiteral("(Upper(DESCRICAO) LIKE '%SAÚDE%') OR (CODIGO LIKE '1%')"));
    list.setFiltered(true);
    for (list.First(); !list.Eof(); list.Next())
        list.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzFile(SiopsCodeList::Revenue2018, data, size);
    try {
        ClientDataSet list;
        use(list, SiopsCodeList::loadAnyLayout(list, path));
    } catch (const DatasetError &) {}
    try {
        ClientDataSet list;
        SiopsCodeList::load(list, path, SiopsListLayout::Older);
        use(list, SiopsListLayout::Older);
    } catch (const DatasetError &) {}
    return 0;
}
