#pragma once

#include <vector>

#include <QString>

#include "dataset/FieldDef.h"

class ClientDataSet;
struct DataPacket;

// The two column sets of the SIOPS code lists. The 2018 lists carry the row
// marker in LINHA; the older ones (the 2016 lists and the 2017 revenue list)
// carry it in CHAVE.
enum class SiopsListLayout { Layout2018, Older };

// The SIOPS code lists that the installation distributes in its auxiliary-tables
// folder (path code "TD"), as XML data packets. They are only ever read.
//
//     if (!SiopsCodeList::checkInQuadrel(SiopsCodeList::Revenue2018))
//         return;                                  // the user has been told
//     SiopsCodeList::loadFromQuadrel(cdsXML, SiopsCodeList::Revenue2018);
//
// Loading gives the dataset the fixed column set of the layout, indexes it by
// CODIGO and leaves it on its first row; the dataset's filter stays in force.
class SiopsCodeList
{
public:
    static const QString Revenue2018;            // "SIOPS_RECEITA_2018.XML"
    static const QString Expense2018;            // "SIOPS_DESPESA_2018.XML"
    static const QString Revenue2016;            // "SIOPS_RECEITA_2016.XML"
    static const QString Expense2016;            // "SIOPS_DESPESA_2016.XML"
    static const QString ExpenseSubFunction2016; // "SIOPS_DESPESA_SUB_2016.XML"
    static const QString Revenue2017;            // "SIOPS_RECEITA_2017.XML"

    // CODIGO, DESCRICAO, LINHA, LINHA_NUMERO, TAG; or TIPO, CODIGO, DESCRICAO, CHAVE, TAG.
    static std::vector<FieldDef> fields(SiopsListLayout layout);
    // The column holding the row marker: LINHA or CHAVE.
    static QString markerField(SiopsListLayout layout);

    // The auxiliary-tables folder followed by the file name, unchanged.
    static QString pathInQuadrel(const QString &fileName);
    static bool existsInQuadrel(const QString &fileName);
    // True when the list is in the auxiliary-tables folder; otherwise shows the
    // missing-list message and returns false.
    static bool checkInQuadrel(const QString &fileName);
    static void showMissingList();

    // Loads the list at path with the layout's columns. A missing or damaged
    // file, or one without the layout's columns, raises a DatasetError naming it.
    static void load(ClientDataSet &dataSet, const QString &path, SiopsListLayout layout);
    // The same, the layout taken from the file: LINHA makes it a 2018 list, CHAVE an older one.
    static SiopsListLayout loadAnyLayout(ClientDataSet &dataSet, const QString &path);
    // load() of a list of the auxiliary-tables folder, by file name.
    static void loadFromQuadrel(ClientDataSet &dataSet, const QString &fileName,
                                SiopsListLayout layout = SiopsListLayout::Layout2018);

private:
    static void loadPacket(ClientDataSet &dataSet, DataPacket packet, const QString &path, SiopsListLayout layout);
};
