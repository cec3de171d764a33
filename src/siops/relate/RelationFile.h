#pragma once

#include <vector>

#include <QString>

#include "dataset/FieldDef.h"

class ClientDataSet;

// The relation files through which installations hand their code relations
// to each other: XML data packets of exactly two text columns of up to 30
// characters, in this order, CONTA_SIOPS_2016 (the SIOPS code, without dots)
// and CODIGO (the accounting code as stored: CODRE of a revenue account or
// CATEC of an expense category). Other installations read these files, so
// their layout stays as it is; nothing in a file says whether it holds
// revenue or expense codes, nor of which year.
//
//     RelationFile::write(cdsDESPESA, "CATEC", cdsDADOS, RelationFile::withXmlSuffix(chosen));
//     RelationFile::load(cdsDADOS, chosen);   // refuses a file of other columns
class RelationFile
{
public:
    static const QString CodeColumn;    // "CONTA_SIOPS_2016"
    static const QString AccountColumn; // "CODIGO"

    static std::vector<FieldDef> fields();
    // The name with ".xml" appended when its upper-cased form holds ".XML" nowhere.
    static QString withXmlSuffix(const QString &fileName);

    // Writes one row per record of the tab that has a code, in the tab's order,
    // as the inserted rows of a fresh dataset (packet, which keeps them), and
    // leaves the tab on its first record. The file is whole or not written.
    // Returns the number of rows written.
    static int write(ClientDataSet &tab, const QString &accountField, ClientDataSet &packet, const QString &path);
    // Loads a relation file into packet. A file without the two columns (or
    // with columns of another kind) raises a DatasetError naming the file and
    // the column, and leaves packet closed.
    static void load(ClientDataSet &packet, const QString &path);
};
