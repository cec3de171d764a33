#pragma once

#include <QString>

// The PCASP service of the accounting installation: what the PCASP lookups
// ask of it. This system holds references to one (dm->PCASP_OBJ,
// dmPCASP->PCASP_OBJ) but never implements or assigns it.
class IPCASP
{
public:
    virtual ~IPCASP() = default;

    // Whether the entity keeps its accounts in the PCASP structure.
    virtual bool PCASPActive() const = 0;
    // The structure level of the accounts (8 to 11 are told apart).
    virtual int NivelPCASP() const = 0;
    // The state codes that select the rows of the auxiliary revenue and expense-category tables.
    virtual QString UFReceitaPCASP() const = 0;
    virtual QString UFDespesaPCASP() const = 0;
};
