/*
 * Finds, checks and loads the SIOPS code lists kept as XML data packets in the auxiliary-tables
 * folder. A load reads the packet and checks that each column of the chosen layout is present with
 * a compatible type. Only then does it close the dataset and give it the layout's fixed fields,
 * the CODIGO index and the data. loadAnyLayout first picks the layout from the marker column the
 * file carries, then loads it the same way.
 */
#include "siops/common/SiopsCodeList.h"

#include <algorithm>

#include <QCoreApplication>

#include "data/InstallationPaths.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketReader.h"
#include "dataset/DatasetError.h"
#include "dataset/FieldValue.h"
#include "platform/MessageService.h"
#include "platform/WindowsPath.h"

const QString SiopsCodeList::Revenue2018 = QStringLiteral("SIOPS_RECEITA_2018.XML");
const QString SiopsCodeList::Expense2018 = QStringLiteral("SIOPS_DESPESA_2018.XML");
const QString SiopsCodeList::Revenue2016 = QStringLiteral("SIOPS_RECEITA_2016.XML");
const QString SiopsCodeList::Expense2016 = QStringLiteral("SIOPS_DESPESA_2016.XML");
const QString SiopsCodeList::ExpenseSubFunction2016 = QStringLiteral("SIOPS_DESPESA_SUB_2016.XML");
const QString SiopsCodeList::Revenue2017 = QStringLiteral("SIOPS_RECEITA_2017.XML");

namespace {

// Column names match regardless of case; returns nullptr when the packet has no such column.
const FieldDef *findColumn(const DataPacket &packet, const QString &name)
{
    auto it = std::find_if(packet.fields.begin(), packet.fields.end(),
                           [&](const FieldDef &f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
    return it == packet.fields.end() ? nullptr : &*it;
}

// An exact type match passes, and so does any text type for a text column and any numeric type for
// a numeric one, so LINHA_NUMERO is accepted whatever numeric type the file gives it.
bool sameKind(FieldType wanted, FieldType given)
{
    return wanted == given || (FieldValue::isText(wanted) && FieldValue::isText(given))
           || (FieldValue::isNumeric(wanted) && FieldValue::isNumeric(given));
}

// Said here, in the file's terms, rather than as the dataset's field error.
void checkColumns(const DataPacket &packet, const std::vector<FieldDef> &wanted, const QString &path)
{
    // Stops at the first wanted column that is absent or of another kind; any columns the file has
    // beyond these are not checked.
    for (const FieldDef &def : wanted) {
        const FieldDef *given = findColumn(packet, def.name);
        if (!given)
            throw DatasetError(QStringLiteral("O arquivo \"%1\" não tem a coluna %2.").arg(path, def.name));
        if (!sameKind(def.type, given->type))
            throw DatasetError(QStringLiteral("O arquivo \"%1\" traz a coluna %2 com um tipo diferente do esperado.")
                                   .arg(path, def.name));
    }
}

}

std::vector<FieldDef> SiopsCodeList::fields(SiopsListLayout layout)
{
    if (layout == SiopsListLayout::Layout2018)
        return {FieldDef::text(QStringLiteral("CODIGO"), 30), FieldDef::text(QStringLiteral("DESCRICAO"), 255),
                FieldDef::text(QStringLiteral("LINHA"), 5),
                FieldDef::of(QStringLiteral("LINHA_NUMERO"), FieldType::Integer),
                FieldDef::text(QStringLiteral("TAG"), 3)};
    return {FieldDef::text(QStringLiteral("TIPO"), 30), FieldDef::text(QStringLiteral("CODIGO"), 30),
            FieldDef::text(QStringLiteral("DESCRICAO"), 255), FieldDef::text(QStringLiteral("CHAVE"), 30),
            FieldDef::text(QStringLiteral("TAG"), 30)};
}

QString SiopsCodeList::markerField(SiopsListLayout layout)
{
    return layout == SiopsListLayout::Layout2018 ? QStringLiteral("LINHA") : QStringLiteral("CHAVE");
}

QString SiopsCodeList::pathInQuadrel(const QString &fileName)
{
    // The folder path and the file name are joined as they are, with nothing added between them.
    return RetornaCaminho(QStringLiteral("TD")) + fileName;
}

bool SiopsCodeList::existsInQuadrel(const QString &fileName)
{
    return WindowsPath::fileExists(pathInQuadrel(fileName));
}

bool SiopsCodeList::checkInQuadrel(const QString &fileName)
{
    if (existsInQuadrel(fileName))
        return true;
    showMissingList();
    return false;
}

void SiopsCodeList::showMissingList()
{
    showMessage(QCoreApplication::applicationName(),
                QStringLiteral("Quadrel está desatualizado! Atualize o Modulo \"Quadrel\"!\r"
                               "O seguinte erro ocorreu: Arquivo XML não Encontrado"),
                MessageIcon::None);
}

void SiopsCodeList::load(ClientDataSet &dataSet, const QString &path, SiopsListLayout layout)
{
    loadPacket(dataSet, DataPacketReader::readFile(path), path, layout);
}

SiopsListLayout SiopsCodeList::loadAnyLayout(ClientDataSet &dataSet, const QString &path)
{
    DataPacket packet = DataPacketReader::readFile(path);
    // The result is Older only when LINHA is absent and CHAVE is present. A file with both columns
    // counts as Layout2018, and so does one with neither, which then fails the column check.
    const SiopsListLayout layout = !findColumn(packet, markerField(SiopsListLayout::Layout2018))
                                           && findColumn(packet, markerField(SiopsListLayout::Older))
                                       ? SiopsListLayout::Older
                                       : SiopsListLayout::Layout2018;
    loadPacket(dataSet, std::move(packet), path, layout);
    return layout;
}

void SiopsCodeList::loadFromQuadrel(ClientDataSet &dataSet, const QString &fileName, SiopsListLayout layout)
{
    load(dataSet, pathInQuadrel(fileName), layout);
}

void SiopsCodeList::loadPacket(ClientDataSet &dataSet, DataPacket packet, const QString &path, SiopsListLayout layout)
{
    // The check runs before Close, so a file that fails it throws while the dataset is still open
    // on its old fields and data.
    std::vector<FieldDef> wanted = fields(layout);
    checkColumns(packet, wanted, WindowsPath::forMessage(path));
    dataSet.Close();
    dataSet.FieldDefs() = std::move(wanted);
    dataSet.setPersistentFields(true);
    // The index is set before the data arrives, so First puts the cursor on the first row in
    // CODIGO order.
    dataSet.setIndexFieldNames(QStringLiteral("CODIGO"));
    dataSet.setData(std::move(packet));
    dataSet.First();
}
