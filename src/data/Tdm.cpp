/*
 * Builds the shared data module that the global dm points at. The constructor wires a
 * before-connect handler to each of the three connections and links the client datasets to their
 * providers. It then opens the client record, which connects Conexao through its handler. Each
 * handler reads MERU.INI and tests the database file before it sets the client library and the
 * path: the next exercise's handler aborts silently, and the others show an error box and call
 * ApplicationControl::terminate. The state read at creation fixes the state-dependent SQL
 * fragments for the module's life, and destruction closes the datasets before their connections.
 */
#include "data/Tdm.h"

#include <QMetaObject>
#include <QObject>

#include "data/BaseDados.h"
#include "data/InstallationPaths.h"
#include "data/StateSqlFragments.h"
#include "data/GeneralRoutines.h"
#include "data/TextUtil.h"
#include "data/TfrmAppException.h"
#include "db/FirebirdApi.h"
#include "platform/ApplicationControl.h"
#include "platform/ConversionError.h"
#include "platform/ExecutableInfo.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/SilentAbort.h"

// Set before DataModuleCreate runs, and reset both when creation throws and when the module it
// points at is destroyed.
Tdm *dm = nullptr;

namespace {

const QString kMeru = QStringLiteral("MERU");
const QString kDatabaseError = QStringLiteral("Erro na Base de Dados");

// A missing key yields defaultValue; every call builds a new IniFile on MeruIniPath().
QString readMeru(const QString &key, const QString &defaultValue = QString())
{
    return IniFile(MeruIniPath()).readString(kMeru, key, defaultValue);
}

// After its box the program ends; the connect stops here, without a second box from the failing attach.
[[noreturn]] void endProgram()
{
    ApplicationControl::terminate();
    throw SilentAbort();
}

}

Tdm::Tdm()
{
    // dm and the reopened-connection hook are set before anything opens. The catch below undoes
    // both, because a constructor that throws never runs the destructor.
    dm = this;
    TfrmAppException::setReopenedConnection(&Conexao);
    Conexao.setBeforeConnect([this](db::Connection &c) { ConexaoBeforeConnect(c); });
    ConexaoSeg.setBeforeConnect([this](db::Connection &c) { ConexaoSegBeforeConnect(c); });
    ConexaoPCASP.setBeforeConnect([this](db::Connection &c) { ConexaoPCASPBeforeConnect(c); });
    dspCliente.setKeyFields(QStringLiteral("MEXER"));
    cdsCliente.setName(QStringLiteral("cdsCliente"));
    cdsCliente.setProvider(&dspCliente);
    cdsCliente.setCommandText(QStringLiteral("SELECT * FROM CADCLI"));
    cdsLogo.setName(QStringLiteral("cdsLogo"));
    cdsLogo.setProvider(&dspLogo);
    cdsLogo.setCommandText(QStringLiteral("select * from LOGO"));
    CdsPCasp.setName(QStringLiteral("CdsPCasp"));
    CdsPCasp.setProvider(&DspPcasp);
    const auto annual = [](ClientDataSet &cds, DataSetProvider &dsp, const char *name) {
        cds.setName(QLatin1String(name));
        cds.setProvider(&dsp);
    };
    annual(cdsRECEITAS, dspRECEITAS, "cdsRECEITAS");
    annual(cdsRECEITAS_SEG, dspRECEITAS_SEG, "cdsRECEITAS_SEG");
    annual(cdsDESPESA, dspDESPESA, "cdsDESPESA");
    annual(cdsDESPESA_SEG, dspDESPESA_SEG, "cdsDESPESA_SEG");
    annual(cdsSUB, dspSUB, "cdsSUB");
    annual(cdsSUB_SEG, dspSUB_SEG, "cdsSUB_SEG");
    try {
        DataModuleCreate();
    } catch (...) {
        dm = nullptr;
        TfrmAppException::setReopenedConnection(nullptr);
        throw;
    }
}

Tdm::~Tdm()
{
    DataModuleDestroy();
    // The globals are cleared only while they still refer to this module, so destroying an older
    // instance leaves a newer one registered.
    if (dm == this)
        dm = nullptr;
    if (TfrmAppException::reopenedConnection() == &Conexao)
        TfrmAppException::setReopenedConnection(nullptr);
}

void Tdm::DataModuleCreate()
{
    // Opening the client dataset goes through dspCliente and Conexao, so ConexaoBeforeConnect runs
    // here and may end the program before the state is read.
    cdsCliente.Open();
    qrCliente.setSql(QStringLiteral("select * from cadcli"));

    cdsAux.close();
    cdsAux.setSql(QStringLiteral("SELECT EST FROM CADCLI"));
    cdsAux.open();
    // Only the first CADCLI row is read; with no row ESTADO stays empty, and the fragments below
    // then take the rules of the other states.
    if (cdsAux.next())
        ESTADO = cdsAux.value(0).toString();
    cdsAux.close();

    // The fragments are built once, so a later change to ESTADO does not rebuild them.
    SQL_OUTRAS_INICIAL_UF = SqlOutrasInicialUF(ESTADO);
    SQL_RENUNCIA_INICIAL_UF = SqlRenunciaInicialUF(ESTADO);
    SQL_FUNDEB_INICIAL_UF = SqlFundebInicialUF(ESTADO);
    FILTRO_DEDUCAO_UF = FiltroDeducaoUF(ESTADO);
}

void Tdm::DataModuleDestroy()
{
    for (ClientDataSet *annual : {&cdsRECEITAS, &cdsRECEITAS_SEG, &cdsDESPESA, &cdsDESPESA_SEG, &cdsSUB, &cdsSUB_SEG})
        annual->Close();
    cdsCliente.Close();
    cdsLogo.Close();
    qrCliente.close();
    Conexao.close();
    ConexaoSeg.close();
}

void Tdm::ConexaoBeforeConnect(db::Connection &connection)
{
    const QString ano = readMeru(QStringLiteral("Ano"));
    const QString dll = readMeru(QStringLiteral("DLL"));
    // Ano is passed as read from the INI file; YearDatabaseName turns it into the exercise's file
    // name, which TestaConexao checks with mode "D".
    const QString fileName = YearDatabaseName(ano);
    if (!TestaConexao(fileName, QStringLiteral("D"))) {
        showMessage(kDatabaseError,
                    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                    MessageIcon::Error);
        ApplicationControl::terminate();
    }
    // An empty or missing DLL key falls back to gds32.DLL; the driver library is always taken from
    // the executable's folder.
    connection.setParam(QStringLiteral("VendorLib"), dll.isEmpty() ? QStringLiteral("gds32.DLL") : dll);
    connection.setParam(QStringLiteral("LibraryName"), ExecutableInfo::folder() + QStringLiteral("dbexpida30.dll"));
    connection.setDatabase(RetornaCaminho(QStringLiteral("B")) + fileName);
}

void Tdm::ConexaoSegBeforeConnect(db::Connection &connection)
{
    const QString ano = readMeru(QStringLiteral("Ano"));
    const QString dll = readMeru(QStringLiteral("DLL"));
    // The next exercise is the INI year plus one: Ano 2013 gives the 2014 database under the "BS"
    // path.
    const QString fileName = YearDatabaseName(StrToInt(ano) + 1);
    // A missing next-year database throws SilentAbort with no box, so the connect of ConexaoSeg
    // stops quietly.
    if (!TestaConexao(fileName, QStringLiteral("DS")))
        throw SilentAbort();
    connection.setParam(QStringLiteral("VendorLib"), dll.isEmpty() ? QStringLiteral("gds32.DLL") : dll);
    connection.setParam(QStringLiteral("LibraryName"), ExecutableInfo::folder() + QStringLiteral("dbexpida.dll"));
    connection.setDatabase(RetornaCaminho(QStringLiteral("BS")) + fileName);
}

void Tdm::ConexaoPCASPBeforeConnect(db::Connection &connection)
{
    // The Windows driver library check stands here for the Firebird client, its embedded engine and the
    // program's own Firebird root.
    if (!db::FirebirdApi::librariesAvailable()) {
        showMessage(
            kDatabaseError,
            QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                           "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                           "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será "
                           "finalizado."),
            MessageIcon::Error);
        endProgram();
    }
    // readMeru's default covers a missing key, and the test below covers a key that is present but
    // empty; both give FBCLIENT.DLL.
    QString dll = readMeru(QStringLiteral("DLL"), QStringLiteral("FBCLIENT.DLL"));
    if (dll.isEmpty())
        dll = QStringLiteral("FBCLIENT.DLL");
    const QString fileName = QStringLiteral("TCE_PCASP.FDB");
    if (TestaConexao(fileName, QStringLiteral("TD"))) {
        connection.setParam(QStringLiteral("VendorLib"), dll);
        connection.setDatabase(RetornaCaminho(QStringLiteral("TB")) + fileName);
        connection.setParam(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
    } else {
        showMessage(kDatabaseError,
                    QStringLiteral("Base de Dados do PCASP (") + fileName
                        + QStringLiteral(") não encontrada na pasta QUADREL!!! O Sistema será finalizado."),
                    MessageIcon::Error);
        endProgram();
    }
}

void Tdm::FECHA_FORM(QObject *T)
{
    if (!T)
        return;
    // The exit button is used only when both callbacks are set and T is the visible active child;
    // otherwise the form's close slot is invoked by name.
    if (isVisibleActiveChild && pressExitButton && isVisibleActiveChild(T))
        pressExitButton();
    else
        QMetaObject::invokeMethod(T, "close"); // QWidget::close()
}

void Tdm::CaptionForm(QObject *NameForm)
{
    // NameForm must not be null; unlike FECHA_FORM, this method does not check it.
    NameForm->setProperty("windowTitle", VersaoExe()); // QWidget::setWindowTitle()
}

QString Tdm::RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO)
{
    // The shared query is closed before and after, so each call leaves it closed and can be
    // repeated.
    CdsConfig_MERU.close();
    // Both values go through text::quoted inside the literal quotes of the statement.
    CdsConfig_MERU.setSql(QStringLiteral("SELECT A.* FROM CONFIG_MERU A WHERE A.modulo = '") + text::quoted(MODULO)
                          + QStringLiteral("' ") + QStringLiteral("AND A.parametro = '") + text::quoted(PARAMETRO)
                          + QStringLiteral("' "));
    CdsConfig_MERU.open();
    QString result;
    // Only the first matching row counts; with no match the result is empty.
    if (CdsConfig_MERU.next())
        result = CdsConfig_MERU.value(QStringLiteral("VALOR")).toString().trimmed();
    CdsConfig_MERU.close();
    return result;
}

QString Tdm::tiraponto(const QString &x)
{
    // Every dot is removed from a copy, so "3.3.90" gives "3390" and x itself is unchanged.
    return QString(x).remove(QLatin1Char('.'));
}
