#pragma once

#include <vector>

#include <QString>

#include "dataset/FieldDef.h"
#include "siops/export/AnnualImportFile.h"

class ClientDataSet;

// The work file of an annual section: its work dataset saved as an XML data
// packet in the year's data folder (path code "D"), "IMPORTAR_RECEITA_SIOPS.XML",
// "IMPORTAR_DESPESA_SIOPS.XML" or "IMPORTAR_DESPESA_SUB_SIOPS.XML". Text
// columns of 30 characters and floating-point amounts, none required:
// TIPO, CODIGO, (CATEC for expense), VALOR1 to VALOR3 (revenue) or VALOR5, CHAVE, TAG.
class AnnualWorkFile
{
public:
    static QString fileName(AnnualFileKind kind);
    // The file in the data folder.
    static QString path(AnnualFileKind kind);
    static std::vector<FieldDef> fields(AnnualFileKind kind);

    // Deletes the section's work file, makes the dataset anew, empty, with the
    // section's columns, and saves it so.
    static void create(ClientDataSet &rows, AnnualFileKind kind);
    // Saves the whole dataset over the work file.
    static void save(ClientDataSet &rows, AnnualFileKind kind);
};
