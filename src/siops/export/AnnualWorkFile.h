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
//
// The expense work dataset also carries its bare file name as its own, so
// that closing it saves it, besides, in the process's current folder: when the
// next expense section recreates it and when its screen goes away (close()).
class AnnualWorkFile
{
public:
    static QString fileName(AnnualFileKind kind);
    // The file in the data folder.
    static QString path(AnnualFileKind kind);
    static std::vector<FieldDef> fields(AnnualFileKind kind);

    // Deletes the section's work file, closes the dataset, makes it anew,
    // empty, with the section's columns, and saves it so.
    static void create(ClientDataSet &rows, AnnualFileKind kind);
    // Saves the whole dataset over the work file.
    static void save(ClientDataSet &rows, AnnualFileKind kind);
    // Closes the dataset. The copy it then saves under its own file name is
    // read by nothing, so a failure to write it is passed over: it never
    // stops a run, nor the screen's going away.
    static void close(ClientDataSet &rows) noexcept;
};
