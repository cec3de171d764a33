#pragma once

#include <functional>
#include <QString>

#include "data/DataSetPipeline.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "db/Connection.h"
#include "db/Query.h"

class IPCASP;
class QObject;

// The shared data module: the connections to the current and the next
// exercise's databases and to the auxiliary database, each configured from
// "MERU.INI" just before it connects, and the shared client-record datasets.
class Tdm
{
public:
    // Sets dm, then runs the creation handler (which connects Conexao).
    Tdm();
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    db::Connection Conexao;      // current exercise
    db::Connection ConexaoSeg;   // next exercise
    db::Connection ConexaoPCASP; // auxiliary database "TCE_PCASP.FDB"

    DataSetProvider dspCliente{Conexao};
    ClientDataSet cdsCliente; // "SELECT * FROM CADCLI", read-only, opened at creation
    DataSetProvider dspLogo{Conexao};
    ClientDataSet cdsLogo; // "select * from LOGO"
    DataSetPipeline ppCliente{cdsCliente, true};
    DataSetPipeline ppLogo{cdsLogo, false};

    db::Query qrCliente{Conexao}; // "select * from cadcli", positioned on its row
    db::Query cdsAux{Conexao};
    db::Query qrAux_Atual{Conexao}; // its connection is set by each user
    db::Query qrAtu{Conexao};
    db::Query CdsConfig_MERU{Conexao};

    // The auxiliary database, for the PCASP data module; callers set the statement.
    db::Query QrPCasp{ConexaoPCASP};
    DataSetProvider DspPcasp{ConexaoPCASP};
    ClientDataSet CdsPCasp;

    // The annual generation's datasets: it sets each statement, with the date
    // parameters DATAINI and DATAFIM, before it opens it.
    DataSetProvider dspRECEITAS{Conexao};
    ClientDataSet cdsRECEITAS;
    DataSetProvider dspRECEITAS_SEG{ConexaoSeg};
    ClientDataSet cdsRECEITAS_SEG;
    DataSetProvider dspDESPESA{Conexao};
    ClientDataSet cdsDESPESA;
    DataSetProvider dspDESPESA_SEG{ConexaoSeg};
    ClientDataSet cdsDESPESA_SEG;
    DataSetProvider dspSUB{Conexao};
    ClientDataSet cdsSUB;
    DataSetProvider dspSUB_SEG{ConexaoSeg};
    ClientDataSet cdsSUB_SEG;

    QString ESTADO;
    QString FILTRO_TELA_STN;
    IPCASP *PCASP_OBJ = nullptr; // the installation's PCASP service; nothing here assigns it

    // Closes a screen: the visible active MDI child through the main window's
    // exit button, anything else directly. T and NameForm are forms; this layer
    // reaches them through Qt's meta-object system, without widgets.
    void FECHA_FORM(QObject *T);
    void CaptionForm(QObject *NameForm);
    QString RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO);
    static QString tiraponto(const QString &x);

    // Set by the main window: whether T is its visible active child, and its exit button.
    std::function<bool(QObject *)> isVisibleActiveChild;
    std::function<void()> pressExitButton;

private:
    void DataModuleCreate();
    void DataModuleDestroy();
    void ConexaoBeforeConnect(db::Connection &connection);
    void ConexaoSegBeforeConnect(db::Connection &connection);
    void ConexaoPCASPBeforeConnect(db::Connection &connection);
};

extern Tdm *dm;
