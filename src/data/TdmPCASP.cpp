#include "data/TdmPCASP.h"

#include <QLocale>
#include <QScopeGuard>

#include "data/Funcoes.h"
#include "data/IPCASP.h"
#include "data/Tdm.h"
#include "data/TextUtil.h"
#include "data/TrataErro.h"
#include "db/Query.h"
#include "platform/AppError.h"

TdmPCASP *dmPCASP = nullptr;

namespace {

const QString kFiltroFalhou = QStringLiteral("Não foi possível retornar o filtro do PCASP.");

db::Connection &conexaoDm()
{
    if (!dm)
        throw AppError(QStringLiteral("O módulo de dados do PCASP precisa do módulo de dados principal."));
    return dm->Conexao;
}

// A field of the client record; empty when CADCLI has no row.
QString cliente(const QString &campo)
{
    db::Query &query = dm->qrCliente;
    if (!query.isOpen()) {
        query.open();
        query.next();
    }
    return query.isOpen() ? query.value(campo).toString() : QString();
}

bool estadoE(const char *sigla)
{
    return text::upperAscii(cliente(QStringLiteral("EST"))) == QLatin1String(sigla);
}

bool vazio(const QString &value)
{
    return text::trimBlanks(value).isEmpty();
}

// Characters of a revenue code that key the auxiliary revenue table, by the structure level.
int tamanhoChaveReceita(bool pcasp, int nivel)
{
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

QString campoPCasp(const QString &campo)
{
    return dm->CdsPCasp.IsEmpty() ? QString() : dm->CdsPCasp.FieldByName(campo).AsString();
}

// Opens dm->CdsPCasp on the rows of a key, a state and a year of an auxiliary table, all bound.
void abrePCasp(const QString &selecao, const QString &chave, const QString &uf, const QString &ano)
{
    ClientDataSet &pcasp = dm->CdsPCasp;
    pcasp.Close();
    pcasp.setCommandText(selecao + QStringLiteral("and uf = :UF ") + QStringLiteral("and ano = :ANO "));
    pcasp.clearParams();
    pcasp.setParam(QStringLiteral("CHAVE"), chave);
    pcasp.setParam(QStringLiteral("UF"), uf);
    pcasp.setParam(QStringLiteral("ANO"), ano);
    pcasp.Open();
}

void reconcilia(const ReconcileError &E)
{
    // A row the database refused stays in the change log, to be corrected or cancelled by its screen.
    TrataErro(E.error.message());
}

}

TdmPCASP::TdmPCASP()
    : DspValidaCatec(conexaoDm())
    , DSPCDSCONPLA_TCE(conexaoDm())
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
    reconcilia(E);
}

void TdmPCASP::CDSCONPLA_TCEReconcileError(ClientDataSet &, const ReconcileError &E)
{
    reconcilia(E);
}

// ---- settings of the entity ----

bool RetornaPCASP()
{
    return dm && dm->PCASP_OBJ && dm->PCASP_OBJ->PCASPAtivo();
}

bool UsaPCASP()
{
    return cliente(QStringLiteral("PCASP")) == QLatin1String("S");
}

bool EstadoPR()
{
    bool numero = false;
    const int exercicio = cliente(QStringLiteral("MEXER")).toInt(&numero);
    return numero && exercicio >= 2012 && estadoE("PR");
}

bool EstadoTO()
{
    return estadoE("TO");
}

bool EstadoAL()
{
    return estadoE("AL");
}

bool EstadoMT()
{
    return estadoE("MT");
}

bool EstadoRS()
{
    return estadoE("RS");
}

bool EstadoRO()
{
    return estadoE("RO");
}

bool TdmPCASP::Usa_Fonro()
{
    ClientDataSet &clienteDs = dm->cdsCliente;
    if (!clienteDs.Active())
        clienteDs.Open();
    if (EstadoMT()
        && (UsaPCASP() || clienteDs.FieldByName(QStringLiteral("MEXER")).AsString() == QLatin1String("2013")))
        return true;
    const QString est = clienteDs.FieldByName(QStringLiteral("EST")).AsString();
    if (est == QLatin1String("RO") || est == QLatin1String("RS"))
        return true;
    return dm->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("HABIL_FONRO")) == QLatin1String("S");
}

bool TdmPCASP::AtivaNivelDetalha(const QString &varFicha)
{
    if (!EstadoMT())
        return false;
    db::Query &aux = dm->cdsAux;
    aux.close();
    aux.setSql(QStringLiteral("SELECT TCEMT_NIVELDETALHA as nivel FROM CADCLI "));
    aux.open();
    const QString nivel = aux.next() ? aux.value(QStringLiteral("nivel")).toString() : QString();
    aux.close();

    aux.setSql(QStringLiteral("SELECT Coalesce(dotac, 0) dotac, credito FROM desdis where ficha = ") + QLatin1Char('\'')
               + text::quoted(varFicha) + QLatin1Char('\''));
    aux.open();
    QString dotac;
    QString credito;
    if (aux.next()) {
        const QVariant valor = aux.value(QStringLiteral("dotac"));
        dotac = valor.isNull() ? QString() : QString::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest);
        credito = aux.value(QStringLiteral("credito")).toString();
    }
    return nivel == QLatin1String("M") && (dotac != QLatin1String("0") || credito == QLatin1String("OR"));
}

// ---- versions ----

bool TdmPCASP::QUADREL_OK_PCASP(bool MSG)
{
    db::Query &aux = dm->cdsAux;
    aux.close();
    aux.setSql(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    aux.open();
    const int script = aux.next() ? aux.value(QStringLiteral("NROSCRIPT")).toInt() : 0;

    bool result = true;
    if (script < kScriptMinimo) {
        Mensagem(QStringLiteral("As Tabelas Auxiliares da base de dados precisam ser atualizadas pelo menos até o "
                                "script %1.\rScript atual da base de dados: %2.\rO módulo será fechado.")
                     .arg(kScriptMinimo)
                     .arg(script),
                 MsgDlgType::Warning);
        result = false;
    }

    if (result && UsaPCASP()) {
        try {
            dm->ConexaoPCASP.close();
            dm->ConexaoPCASP.open();
            dm->CdsPCasp.Close();
            dm->CdsPCasp.setCommandText(QStringLiteral("select * from versao"));
            dm->CdsPCasp.Open();
            const int versao =
                dm->CdsPCasp.IsEmpty() ? 0 : dm->CdsPCasp.FieldByName(QStringLiteral("NROVERSAO")).AsInteger();
            if (versao < kVersaoPCASPMinima) {
                if (MSG)
                    Mensagem(
                        QStringLiteral("A Base de Dados do PCASP (TCE_PCASP.FDB) precisa ser atualizada pelo menos "
                                       "até a versão %1.\rVersão atual: %2.\rO módulo será fechado.")
                            .arg(kVersaoPCASPMinima)
                            .arg(versao),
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
                         .arg(kVersaoPCASPMinima),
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
    dm->ConexaoPCASP.close();
    if (!PCASP_OBJ) {
        // Without the installation's PCASP service there is no structure level to key the lookup with.
        Mensagem(kFiltroFalhou, MsgDlgType::Information);
        return {};
    }
    const int tamanho = tamanhoChaveReceita(RetornaPCASP(), PCASP_OBJ->NivelPCASP());
    const QString ano = cliente(QStringLiteral("mexer"));
    try {
        dm->ConexaoPCASP.open();
        if (Tipo == QLatin1String("R") && !vazio(Codigo))
            return filtroReceita(tpfiltro, RetiraPontos(Codigo).left(tamanho), ano);
        if (Tipo == QLatin1String("D") && !vazio(Codigo)) {
            const bool chaveInteira = EstadoRO() || EstadoPR() || EstadoTO() || EstadoMT() || EstadoAL() || EstadoRS();
            const QString chave =
                chaveInteira ? RetiraPontos(Codigo) : RetiraPontos(Codigo).left(8) + QStringLiteral("00");
            return filtroDespesa(tpfiltro, chave, ano);
        }
        return {};
    } catch (const std::exception &) {
        Mensagem(kFiltroFalhou, MsgDlgType::Information);
        return {};
    }
}

QString TdmPCASP::filtroReceita(const QString &tpfiltro, const QString &chave, const QString &ano)
{
    abrePCasp(QStringLiteral("select * from tabreceita where codre = :CHAVE "), chave, PCASP_OBJ->UFReceitaPCASP(),
              ano);

    QString filtro;
    QString conta;
    if (tpfiltro == QLatin1String("V")) {
        filtro = campoPCasp(QStringLiteral("filtro_variacao"));
        conta = campoPCasp(QStringLiteral("conta_variacao"));
    } else if (tpfiltro == QLatin1String("C")) {
        filtro = campoPCasp(QStringLiteral("filtro_competen"));
        conta = campoPCasp(QStringLiteral("conta_competen"));
    }
    if (!vazio(filtro))
        return filtro;
    if (!vazio(conta))
        return QStringLiteral("/*CONTA*/ LIKE '") + conta + QStringLiteral("' ");
    return {};
}

QString TdmPCASP::filtroDespesa(const QString &tpfiltro, const QString &chave, const QString &ano)
{
    // The key is cast wider than the column: a category longer than any stored one finds nothing, as a literal would.
    abrePCasp(QStringLiteral("select * from TABCATEC where CATEC = CAST(:CHAVE AS VARCHAR(60)) "), chave,
              PCASP_OBJ->UFDespesaPCASP(), ano);

    if (tpfiltro == QLatin1String("ED"))
        return campoPCasp(QStringLiteral("EMPENHO_DEBITO"));
    if (tpfiltro == QLatin1String("EC"))
        return campoPCasp(QStringLiteral("EMPENHO_CREDITO"));
    if (tpfiltro == QLatin1String("DD"))
        return campoPCasp(QStringLiteral("CONTA_VARIACAO"));
    if (tpfiltro == QLatin1String("CD"))
        return campoPCasp(QStringLiteral("CONTA_COMPETEN"));
    return {};
}
