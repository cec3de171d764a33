#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"

// The data module behind the SIOPS reports. Creating it loads the SIOPS
// revenue and expense code lists of the auxiliary-tables folder, which the
// reports take their descriptions from; it also hosts the expense records of
// the health function that the fund-source screen edits (cdsFichas). The
// report dialog and the fund-source screen each create their own instance,
// which lives as long as its owner.
//
//     auto module = std::make_unique<TdmRelatorio>();   // becomes dmRelatorio
//     module->cdsFichas.setCommandText(statement);
//     module->cdsFichas.Open();
class TdmRelatorio
{
public:
    // Sets dmRelatorio, then loads both code lists. A list that is missing or
    // damaged raises its file error, and dmRelatorio is empty again.
    TdmRelatorio();
    ~TdmRelatorio();
    TdmRelatorio(const TdmRelatorio &) = delete;
    TdmRelatorio &operator=(const TdmRelatorio &) = delete;

    // The SIOPS code lists ("SIOPS_RECEITA_2018.XML", "SIOPS_DESPESA_2018.XML").
    ClientDataSet cdsXMLReceita;
    ClientDataSet cdsXMLDespesa;

    // Expense records on dm->Conexao. Their fields are fixed; the owner sets the
    // statement. A changed record is written back as an update of DESDIS that
    // finds its row by FICHA alone.
    DataSetProvider dspFichas;
    ClientDataSet cdsFichas;

private:
    void DataModuleCreate();
    void DataModuleDestroy();
};

extern TdmRelatorio *dmRelatorio;
