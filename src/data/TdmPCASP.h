#pragma once

#include <QString>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"

class IPCASP;
struct ReconcileError;

// Small operations around the PCASP, the public-sector chart of accounts:
// tests of the entity's state and settings, the version check of the
// accounting and auxiliary databases, and the PCASP filter texts of a
// revenue code or an expense category in the auxiliary database. Its
// datasets run on dm->Conexao; the lookups use dm->ConexaoPCASP with
// dm->CdsPCasp. Created at start-up after dm; nothing else in the system
// calls it yet.
class TdmPCASP
{
public:
    // Sets dmPCASP; dm must exist.
    TdmPCASP();
    ~TdmPCASP();
    TdmPCASP(const TdmPCASP &) = delete;
    TdmPCASP &operator=(const TdmPCASP &) = delete;

    DataSetProvider DspValidaCatec;
    ClientDataSet CdsValidaCatec; // the valid expense categories not excluded
    DataSetProvider DSPCDSCONPLA_TCE;
    ClientDataSet CDSCONPLA_TCE; // "SELECT * FROM CONPLA_TCE"

    IPCASP *PCASP_OBJ = nullptr; // the installation's PCASP service; nothing here assigns it

    static constexpr int kMinimumScript = 12365;
    static constexpr int kMinimumPcaspVersion = 1933;

    bool Usa_Fonro();
    // Whether the expense record varFicha is detailed at level "M" (Mato Grosso only).
    bool AtivaNivelDetalha(const QString &varFicha);
    // Whether the accounting database and, when the entity uses the PCASP, the
    // auxiliary database are recent enough; MSG governs the version warning.
    bool QUADREL_OK_PCASP(bool MSG);
    // The PCASP filter text of a revenue code (Tipo "R", tpfiltro "V" or "C")
    // or an expense category (Tipo "D", tpfiltro "ED", "EC", "DD" or "CD");
    // empty when nothing applies or the lookup fails (the user is told then).
    QString RETORNA_FILTRO_PCASP(const QString &Tipo, const QString &tpfiltro, const QString &Codigo);

    void CdsValidaCatecReconcileError(ClientDataSet &DataSet, const ReconcileError &E);
    void CDSCONPLA_TCEReconcileError(ClientDataSet &DataSet, const ReconcileError &E);

private:
    QString revenueFilter(const QString &tpfiltro, const QString &key, const QString &ano);
    QString expenseFilter(const QString &tpfiltro, const QString &key, const QString &ano);
};

extern TdmPCASP *dmPCASP;

// Whether the installation's PCASP service (dm->PCASP_OBJ) says the entity
// uses the PCASP structure; no when there is no service, which this system
// never assigns. It sits here, beside its only caller, rather than with the
// helpers that every module uses, which the data module itself needs.
bool RetornaPCASP();

// Tests of the client record, dm->qrCliente opened first when it is closed.
bool UsaPCASP();
bool EstadoPR(); // also needs an exercise from 2012 on
bool EstadoTO();
bool EstadoAL();
bool EstadoMT();
bool EstadoRS();
bool EstadoRO();
