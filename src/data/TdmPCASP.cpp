/*
 * Provides the PCASP checks and lookups that sit on top of the main data module dm, which must
 * exist first: the constructor takes its providers' connection from dm and throws when dm is
 * missing. The constructor defines the fields of the valid-category and chart-of-accounts datasets
 * and sends their reconcile errors to TrataErro. The free tests read the client record through
 * dm->qrCliente, which they open on first use. The version check and the filter lookup share
 * dm->cdsAux, dm->ConexaoPCASP and dm->CdsPCasp; each call closes them before use and leaves the
 * auxiliary connection closed.
 */
#include "data/TdmPCASP.h"

#include <QLocale>
#include <QScopeGuard>

#include "data/GeneralRoutines.h"
#include "data/IPCASP.h"
#include "data/Tdm.h"
#include "data/TextUtil.h"
#include "data/TrataErro.h"
#include "db/Query.h"
#include "platform/AppError.h"

// Cleared by the destructor only while it still points at that instance.
TdmPCASP *dmPCASP = nullptr;

namespace {

const QString kFilterFailed = QStringLiteral("Não foi possível retornar o filtro do PCASP.");

db::Connection &dmConnection()
{
    // Checked before any member is built, since both providers are constructed from dm->Conexao in
    // the initializer list.
    if (!dm)
        throw AppError(QStringLiteral("O módulo de dados do PCASP precisa do módulo de dados principal."));
    return dm->Conexao;
}

// A field of the client record; empty when CADCLI has no row.
QString clientValue(const QString &field)
{
    // Once opened, the query stays open, so later calls read the same row without querying again.
    db::Query &query = dm->qrCliente;
    if (!query.isOpen()) {
        query.open();
        query.next();
    }
    // If opening did not leave the query open, the field reads as empty.
    return query.isOpen() ? query.value(field).toString() : QString();
}

bool stateIs(const char *code)
{
    // The stored state is upper-cased first, so "pr" or "Pr" counts as PR.
    return text::upperAscii(clientValue(QStringLiteral("EST"))) == QLatin1String(code);
}

bool blank(const QString &value)
{
    return text::trimBlanks(value).isEmpty();
}

// Characters of a revenue code that key the auxiliary revenue table, by the structure level.
int revenueKeyLength(bool pcasp, int nivel)
{
    // With the PCASP structure, level 10 keys 12 characters and any level below 9 keys 8. Without
    // it, level 8 keys 10 and level 7 keys 8.
    if (pcasp) {
        switch (nivel) {
        case 11:
            return 14;
        case 10:
            return 12;
        case 9:
            return 10;
        default:
            return 8;
        }
    }
    switch (nivel) {
    case 11:
        return 16;
    case 10:
        return 14;
    case 9:
        return 12;
    case 8:
        return 10;
    default:
        return 8;
    }
}

QString pcaspField(const QString &field)
{
    // Reads the current row, which is the first one right after openPcasp; an empty result gives
    // an empty text.
    return dm->CdsPCasp.IsEmpty() ? QString() : dm->CdsPCasp.FieldByName(field).AsString();
}

// Opens dm->CdsPCasp on the rows of a key, a state and a year of an auxiliary table, all bound.
void openPcasp(const QString &selectText, const QString &key, const QString &uf, const QString &ano)
{
    ClientDataSet &pcasp = dm->CdsPCasp;
    pcasp.Close();
    // selectText must already hold a WHERE with :CHAVE and end with a blank, because the state and
    // year conditions are appended after it.
    pcasp.setCommandText(selectText + QStringLiteral("and uf = :UF ") + QStringLiteral("and ano = :ANO "));
    // The parameters are cleared first, so none from the previous statement stay bound.
    pcasp.clearParams();
    pcasp.setParam(QStringLiteral("CHAVE"), key);
    pcasp.setParam(QStringLiteral("UF"), uf);
    pcasp.setParam(QStringLiteral("ANO"), ano);
    pcasp.Open();
}

void reconcile(const ReconcileError &E)
{
    // A row the database refused stays in the change log, to be corrected or cancelled by its screen.
    TrataErro(E.error.message());
}

}

TdmPCASP::TdmPCASP()
    : DspValidaCatec(dmConnection())
    , DSPCDSCONPLA_TCE(dmConnection())
{
    dmPCASP = this;

    DspValidaCatec.setKeyFields(QStringLiteral("CATEC"));
    CdsValidaCatec.setName(QStringLiteral("CdsValidaCatec"));
    CdsValidaCatec.setProvider(&DspValidaCatec);
    CdsValidaCatec.setCommandText(QStringLiteral(
        "select catec, nome, TIPO_CAT from tabcatec where valido = 'S' and coalesce(excluido, 'N') <> 'S'"));
    CdsValidaCatec.FieldDefs() = {FieldDef::text(QStringLiteral("CATEC"), 12),
                                  FieldDef::text(QStringLiteral("NOME"), 60, true),
                                  FieldDef::text(QStringLiteral("TIPO_CAT"), 1)};
    CdsValidaCatec.setPersistentFields(true);
    // Both datasets route reconcile errors to handlers that only pass the message on through
    // reconcile().
    CdsValidaCatec.setOnReconcileError(
        [this](ClientDataSet &ds, const ReconcileError &e) { CdsValidaCatecReconcileError(ds, e); });

    DSPCDSCONPLA_TCE.setKeyFields(QStringLiteral("BALCO"));
    CDSCONPLA_TCE.setName(QStringLiteral("CDSCONPLA_TCE"));
    CDSCONPLA_TCE.setProvider(&DSPCDSCONPLA_TCE);
    CDSCONPLA_TCE.setCommandText(QStringLiteral("SELECT * FROM CONPLA_TCE"));
    CDSCONPLA_TCE.FieldDefs() = {FieldDef::text(QStringLiteral("BALCO"), 21, true),
                                 FieldDef::text(QStringLiteral("TITCO"), 90),
                                 FieldDef::text(QStringLiteral("D_C"), 1),
                                 FieldDef::of(QStringLiteral("CREDIT"), FieldType::Float),
                                 FieldDef::of(QStringLiteral("DEBIT"), FieldType::Float),
                                 FieldDef::of(QStringLiteral("SALDO"), FieldType::Float),
                                 FieldDef::text(QStringLiteral("TIPO"), 1),
                                 FieldDef::text(QStringLiteral("GRUPO"), 1),
                                 FieldDef::text(QStringLiteral("ESPECIFIC"), 50),
                                 FieldDef::of(QStringLiteral("FUNCAO"), FieldType::Memo)};
    CDSCONPLA_TCE.setPersistentFields(true);
    CDSCONPLA_TCE.setOnReconcileError(
        [this](ClientDataSet &ds, const ReconcileError &e) { CDSCONPLA_TCEReconcileError(ds, e); });
}

TdmPCASP::~TdmPCASP()
{
    if (dmPCASP == this)
        dmPCASP = nullptr;
}

void TdmPCASP::CdsValidaCatecReconcileError(ClientDataSet &, const ReconcileError &E)
{
    reconcile(E);
}

void TdmPCASP::CDSCONPLA_TCEReconcileError(ClientDataSet &, const ReconcileError &E)
{
    reconcile(E);
}

// ---- settings of the entity ----

bool RetornaPCASP()
{
    // Returns false when dm or its service is missing. It asks dm->PCASP_OBJ, not this module's
    // own pointer.
    return dm && dm->PCASP_OBJ && dm->PCASP_OBJ->PCASPActive();
}

bool UsaPCASP()
{
    // Only an exact "S" counts; "s" or "S " do not.
    return clientValue(QStringLiteral("PCASP")) == QLatin1String("S");
}

bool EstadoPR()
{
    bool number = false;
    // MEXER must parse as a whole number: "2011" or "abc" give false whatever the state, and
    // "2012" with state "pr" gives true.
    const int year = clientValue(QStringLiteral("MEXER")).toInt(&number);
    return number && year >= 2012 && stateIs("PR");
}

bool EstadoTO()
{
    return stateIs("TO");
}

bool EstadoAL()
{
    return stateIs("AL");
}

bool EstadoMT()
{
    return stateIs("MT");
}

bool EstadoRS()
{
    return stateIs("RS");
}

bool EstadoRO()
{
    return stateIs("RO");
}

bool TdmPCASP::Usa_Fonro()
{
    ClientDataSet &client = dm->cdsCliente;
    // The client dataset is opened when needed, so the call also works before any screen has
    // opened it.
    if (!client.Active())
        client.Open();
    // Mato Grosso qualifies when it uses the PCASP or its exercise is "2013".
    if (EstadoMT() && (UsaPCASP() || client.FieldByName(QStringLiteral("MEXER")).AsString() == QLatin1String("2013")))
        return true;
    // Here the state is compared as stored, case included, unlike in the Estado tests. RO and RS
    // always qualify, and any other state depends on the CONTAS/HABIL_FONRO setting being "S".
    const QString est = client.FieldByName(QStringLiteral("EST")).AsString();
    if (est == QLatin1String("RO") || est == QLatin1String("RS"))
        return true;
    return dm->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("HABIL_FONRO")) == QLatin1String("S");
}

bool TdmPCASP::AtivaNivelDetalha(const QString &varFicha)
{
    // Other states return before any query runs.
    if (!EstadoMT())
        return false;
    db::Query &aux = dm->cdsAux;
    aux.close();
    aux.setSql(QStringLiteral("SELECT TCEMT_NIVELDETALHA as nivel FROM CADCLI "));
    aux.open();
    // nivel comes from the first CADCLI row and is empty when there is none.
    const QString nivel = aux.next() ? aux.value(QStringLiteral("nivel")).toString() : QString();
    aux.close();

    aux.setSql(QStringLiteral("SELECT Coalesce(dotac, 0) dotac, credito FROM desdis where ficha = ") + QLatin1Char('\'')
               + text::quoted(varFicha) + QLatin1Char('\''));
    aux.open();
    QString dotac;
    QString credito;
    if (aux.next()) {
        const QVariant value = aux.value(QStringLiteral("dotac"));
        // dotac is written in its shortest form, so zero reads "0". With nivel "M", a dotac of 0
        // and a credito other than "OR" give false, while a dotac of 1500 gives true.
        dotac = value.isNull() ? QString() : QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        credito = aux.value(QStringLiteral("credito")).toString();
    }
    return nivel == QLatin1String("M") && (dotac != QLatin1String("0") || credito == QLatin1String("OR"));
}

// ---- versions ----

bool TdmPCASP::QUADREL_OK_PCASP(bool MSG)
{
    // dm->cdsAux is also used by Tdm and AtivaNivelDetalha; here it stays open through the check
    // and is closed at the end.
    db::Query &aux = dm->cdsAux;
    aux.close();
    aux.setSql(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    aux.open();
    const int script = aux.next() ? aux.value(QStringLiteral("NROSCRIPT")).toInt() : 0;

    bool result = true;
    // The script warning is shown whatever MSG says. Script 12364 gives false with a box and skips
    // the PCASP check.
    if (script < kMinimumScript) {
        Mensagem(QStringLiteral("As Tabelas Auxiliares da base de dados precisam ser atualizadas pelo menos até o "
                                "script %1.\rScript atual da base de dados: %2.\rO módulo será fechado.")
                     .arg(kMinimumScript)
                     .arg(script),
                 MsgDlgType::Warning);
        result = false;
    }

    if (result && UsaPCASP()) {
        try {
            // Closing first makes the open go through the before-connect handler again, which
            // re-reads MERU.INI and may end the program when the auxiliary database is missing.
            dm->ConexaoPCASP.close();
            dm->ConexaoPCASP.open();
            dm->CdsPCasp.Close();
            dm->CdsPCasp.setCommandText(QStringLiteral("select * from versao"));
            dm->CdsPCasp.Open();
            // A versao table with no row counts as version 0.
            const int version =
                dm->CdsPCasp.IsEmpty() ? 0 : dm->CdsPCasp.FieldByName(QStringLiteral("NROVERSAO")).AsInteger();
            if (version < kMinimumPcaspVersion) {
                if (MSG)
                    Mensagem(
                        QStringLiteral("A Base de Dados do PCASP (TCE_PCASP.FDB) precisa ser atualizada pelo menos "
                                       "até a versão %1.\rVersão atual: %2.\rO módulo será fechado.")
                            .arg(kMinimumPcaspVersion)
                            .arg(version),
                        MsgDlgType::Warning);
                result = false;
            }
            dm->CdsPCasp.Close();
            dm->ConexaoPCASP.close();
        } catch (const std::exception &) {
            dm->CdsPCasp.Close();
            dm->ConexaoPCASP.close();
            Mensagem(QStringLiteral("A Base de Dados do PCASP (TCE_PCASP.FDB) precisa ser atualizada pelo menos até a "
                                    "versão %1.\rO módulo será fechado.")
                         .arg(kMinimumPcaspVersion),
                     MsgDlgType::Information);
            result = false;
        }
    }
    aux.close();
    return result;
}

// ---- filter lookup ----

QString TdmPCASP::RETORNA_FILTRO_PCASP(const QString &Tipo, const QString &tpfiltro, const QString &Codigo)
{
    // The auxiliary connection and its dataset are left closed on every path of a lookup.
    const auto fechado = qScopeGuard([] {
        dm->CdsPCasp.Close();
        dm->ConexaoPCASP.close();
    });
    // Closing first makes the open below reconnect through the before-connect handler.
    dm->ConexaoPCASP.close();
    // This module's own PCASP_OBJ is used here, while RetornaPCASP asks the one on dm.
    if (!PCASP_OBJ) {
        // Without the installation's PCASP service there is no structure level to key the lookup with.
        Mensagem(kFilterFailed, MsgDlgType::Information);
        return {};
    }
    const int keyLength = revenueKeyLength(RetornaPCASP(), PCASP_OBJ->NivelPCASP());
    const QString ano = clientValue(QStringLiteral("mexer"));
    try {
        dm->ConexaoPCASP.open();
        // Revenue codes lose their dots and are cut to the level's length: "4.1.1.2.02.00.00"
        // under the PCASP at the default level gives "41120200".
        if (Tipo == QLatin1String("R") && !blank(Codigo))
            return revenueFilter(tpfiltro, RetiraPontos(Codigo).left(keyLength), ano);
        if (Tipo == QLatin1String("D") && !blank(Codigo)) {
            const bool wholeKey = EstadoRO() || EstadoPR() || EstadoTO() || EstadoMT() || EstadoAL() || EstadoRS();
            // Other states key on the first 8 digits plus "00", so "3.3.90.30.01" gives
            // "3390300100"; the listed states use the whole code without dots.
            const QString key = wholeKey ? RetiraPontos(Codigo) : RetiraPontos(Codigo).left(8) + QStringLiteral("00");
            return expenseFilter(tpfiltro, key, ano);
        }
        // Any other Tipo, or a blank code, gives an empty text with no message.
        return {};
    } catch (const std::exception &) {
        Mensagem(kFilterFailed, MsgDlgType::Information);
        return {};
    }
}

QString TdmPCASP::revenueFilter(const QString &tpfiltro, const QString &key, const QString &ano)
{
    // The state bound here comes from the service's revenue UF, not from the client record.
    openPcasp(QStringLiteral("select * from tabreceita where codre = :CHAVE "), key, PCASP_OBJ->UFReceitaPCASP(), ano);

    QString filter;
    QString account;
    // Only "V" and "C" read columns; any other tpfiltro gives an empty text.
    if (tpfiltro == QLatin1String("V")) {
        filter = pcaspField(QStringLiteral("filtro_variacao"));
        account = pcaspField(QStringLiteral("conta_variacao"));
    } else if (tpfiltro == QLatin1String("C")) {
        filter = pcaspField(QStringLiteral("filtro_competen"));
        account = pcaspField(QStringLiteral("conta_competen"));
    }
    if (!blank(filter))
        return filter;
    if (!blank(account))
        return QStringLiteral("/*CONTA*/ LIKE '") + account + QStringLiteral("' ");
    return {};
}

QString TdmPCASP::expenseFilter(const QString &tpfiltro, const QString &key, const QString &ano)
{
    // The key is cast wider than the column: a category longer than any stored one finds nothing, as a literal would.
    openPcasp(QStringLiteral("select * from TABCATEC where CATEC = CAST(:CHAVE AS VARCHAR(60)) "), key,
              PCASP_OBJ->UFDespesaPCASP(), ano);

    // Each of the four codes returns one column of the first matching category; any other code, or
    // no match, gives an empty text.
    if (tpfiltro == QLatin1String("ED"))
        return pcaspField(QStringLiteral("EMPENHO_DEBITO"));
    if (tpfiltro == QLatin1String("EC"))
        return pcaspField(QStringLiteral("EMPENHO_CREDITO"));
    if (tpfiltro == QLatin1String("DD"))
        return pcaspField(QStringLiteral("CONTA_VARIACAO"));
    if (tpfiltro == QLatin1String("CD"))
        return pcaspField(QStringLiteral("CONTA_COMPETEN"));
    return {};
}
