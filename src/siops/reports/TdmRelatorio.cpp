#include "siops/reports/TdmRelatorio.h"

#include <utility>

#include <QHash>
#include <QLocale>

#include "data/BaseDados.h"
#include "data/Funcoes.h"
#include "data/Tdm.h"
#include "dataset/ParallelFetch.h"
#include "db/Query.h"
#include "platform/ShutdownRequested.h"
#include "platform/SilentAbort.h"
#include "report/gui/ImprimeRelatorio.h"
#include "report/Report.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/reports/LayoutsRelatorio.h"
#include "platform/ShortDateFormat.h"

TdmRelatorio *dmRelatorio = nullptr;

namespace {

// The relation counts of a report read side by side: the year's and the next year's.
const QString kContas = QStringLiteral("contas");
const QString kContasSEG = QStringLiteral("contasSEG");

// The expense records as the fund-source screen shows them. Only FICHA is
// required: the descriptions come from tables that a record may lack a row of.
std::vector<FieldDef> camposFichas()
{
    return {FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer, true),
            FieldDef::text(QStringLiteral("FONTE_STN"), 10),
            FieldDef::of(QStringLiteral("EMPRESA"), FieldType::Integer),
            FieldDef::text(QStringLiteral("SUBFUNCAO"), 3),
            FieldDef::text(QStringLiteral("FUNCAO"), 2),
            FieldDef::text(QStringLiteral("TIPO"), 2),
            FieldDef::of(QStringLiteral("DOTAC"), FieldType::Float),
            FieldDef::text(QStringLiteral("CATEC"), 12),
            FieldDef::text(QStringLiteral("NOME"), 60),
            FieldDef::text(QStringLiteral("CODLO"), 8),
            FieldDef::text(QStringLiteral("CFPRO"), 21),
            FieldDef::text(QStringLiteral("COD_APLICACAO"), 7),
            FieldDef::text(QStringLiteral("VINGRUPONOME"), 40),
            FieldDef::text(QStringLiteral("VINCODIGONOME"), 40),
            FieldDef::of(QStringLiteral("FONINDUSO"), FieldType::Integer),
            FieldDef::text(QStringLiteral("FONGRUPO"), 3),
            FieldDef::text(QStringLiteral("FONCODIGO"), 4),
            FieldDef::text(QStringLiteral("FONCODIGODESC"), 250),
            FieldDef::text(QStringLiteral("FONGRUPODESC"), 70)};
}

}

TdmRelatorio::TdmRelatorio()
    : LeituraParalela(ParallelFetch::allowed())
    , dspFichas(dm->Conexao)
    , dspDespesa(dm->Conexao)
    , dspReceita(dm->Conexao)
    , dspRestos(dm->Conexao)
    , dspDespesaSEG(dm->ConexaoSeg)
    , dspReceitaSEG(dm->ConexaoSeg)
{
    dmRelatorio = this;
    cdsXMLReceita.setName(QStringLiteral("cdsXMLReceita"));
    cdsXMLDespesa.setName(QStringLiteral("cdsXMLDespesa"));
    for (auto [cds, dsp, nome] :
         {std::tuple{&cdsDespesa, &dspDespesa, "cdsDespesa"}, std::tuple{&cdsReceita, &dspReceita, "cdsReceita"},
          std::tuple{&cdsRestos, &dspRestos, "cdsRestos"}, std::tuple{&cdsDespesaSEG, &dspDespesaSEG, "cdsDespesaSEG"},
          std::tuple{&cdsReceitaSEG, &dspReceitaSEG, "cdsReceitaSEG"}}) {
        cds->setName(QLatin1String(nome));
        cds->setProvider(dsp);
    }
    cdsDespesa.setAfterOpen([this](ClientDataSet &) { cdsDespesaAfterOpen(); });
    cdsReceita.setAfterOpen([this](ClientDataSet &) { cdsReceitaAfterOpen(); });
    dspFichas.setKeyFields(QStringLiteral("FICHA"));
    cdsFichas.setName(QStringLiteral("cdsFichas"));
    cdsFichas.setProvider(&dspFichas);
    cdsFichas.FieldDefs() = camposFichas();
    cdsFichas.setPersistentFields(true);
    try {
        DataModuleCreate();
    } catch (...) {
        dmRelatorio = nullptr;
        throw;
    }
}

TdmRelatorio::~TdmRelatorio()
{
    DataModuleDestroy();
    if (dmRelatorio == this)
        dmRelatorio = nullptr;
}

// The lists keep the order of their files: a search for the first code that
// begins with a prefix finds the one the file has first.
void TdmRelatorio::DataModuleCreate()
{
    for (auto [list, fileName] : {std::pair{&cdsXMLReceita, SiopsCodeList::Receita2018},
                                  std::pair{&cdsXMLDespesa, SiopsCodeList::Despesa2018}}) {
        SiopsCodeList::loadFromQuadrel(*list, fileName);
        list->setIndexFieldNames(QString());
        list->First();
    }
}

void TdmRelatorio::DataModuleDestroy()
{
    cdsFichas.Close();
    cdsDespesa.Close();
    cdsReceita.Close();
    cdsXMLReceita.Close();
    cdsXMLDespesa.Close();
    cdsDespesaSEG.Close();
    cdsReceitaSEG.Close();
}

// ---- the run ----

QString TdmRelatorio::anoSeguinte() const
{
    return QString::number(ANO_EXERCICIO + 1);
}

void TdmRelatorio::avisa(const QString &texto)
{
    if (beforeShowing)
        beforeShowing();
    MensagemBotoes(texto, MsgDlgType::Information, ButtonOk);
}

void TdmRelatorio::IMPRIMIR()
{
    // The start-up test of the next year's database may be old news: the file
    // is looked for again, as the bimonthly generation does.
    const QString baseSeguinte = QStringLiteral("Base de ") + anoSeguinte() + QStringLiteral(" não encontrada!");
    if (sexto() && (!BASE_SEGUINTE_OK || !TestaConexao(NomeBaseAno(ANO_EXERCICIO + 1), QStringLiteral("DS")))) {
        avisa(baseSeguinte);
        return;
    }
    // Whatever ends the report, no reading outlives it.
    const SideBySideReads::Scope fim(m_leituras);
    m_leituras.begin(LeituraParalela, dm->Conexao, dm->ConexaoSeg);
    try {
        if (relatorio == QLatin1String("Receita"))
            ImprimeReceita();
        else if (relatorio == QLatin1String("Despesa"))
            ImprimeDespesa();
    } catch (const ShutdownRequested &) {
        throw;
    } catch (const SilentAbort &) {
        // The next year's connection gives up without a word when its file went away meanwhile.
        cdsAux.reset();
        avisa(baseSeguinte);
    }
}

bool TdmRelatorio::VerificaRelacionamento(const QString &tipo)
{
    const bool receita = tipo == QLatin1String("Receita");
    const QString sql = receita ? sqlContasReceita() : sqlContasDespesa();
    const QString texto = receita ? QStringLiteral("Existem Contas de Receita do Ano ")
                                  : QStringLiteral("Existem Contas de Despesa do Ano ");
    if (semRelacao(dm->Conexao, kContas, sql)) {
        avisa(texto + QString::number(ANO_EXERCICIO)
              + QStringLiteral(" sem Relacionamento! Acesse o Menu Relacionamento das Tabelas!"));
        return false;
    }
    if (sexto() && semRelacao(dm->ConexaoSeg, kContasSEG, sql)) {
        avisa(texto + anoSeguinte() + QStringLiteral(" sem Relacionamento! Acesse o Menu Relacionamento das Tabelas!"));
        return false;
    }
    return true;
}

// A count of codes without relation above 0: the reading of that name when it
// was read side by side, or the statement on the connection.
bool TdmRelatorio::semRelacao(db::Connection &conexao, const QString &leitura, const QString &sql)
{
    if (m_leituras.has(leitura)) {
        const DataPacket contagem = m_leituras.take({leitura, sql});
        return !contagem.rows.empty() && contagem.rows.front().values.front().toInt() > 0;
    }
    db::Query query(conexao);
    query.setSql(sql);
    query.open();
    return query.next() && query.value(0).toInt() > 0;
}

void TdmRelatorio::CarregaFiltroFonte()
{
    if (std::exchange(m_filtroAntecipado, false)) {
        if (m_erroFiltro)
            std::rethrow_exception(std::exchange(m_erroFiltro, nullptr));
        return;
    }
    db::Query query(dm->Conexao);
    query.setSql(QStringLiteral("SELECT SIOPS_FONTE FROM CADCLI"));
    query.open();
    PARAMETRO_FONTE_TOTAL = filtroFonte(query.next() ? query.value(0).toString() : QString());
}

QString TdmRelatorio::filtroFonte(const QString &siopsFonte)
{
    const QString condicao =
        QStringLiteral("AND (D.FONTE_STN LIKE '1.001%' OR D.FONTE_STN LIKE '1.211%' OR D.FONTE_STN LIKE '1.213%' OR "
                       "D.FONTE_STN LIKE '1.214%' OR D.FONTE_STN LIKE '1.215%' OR D.FONTE_STN LIKE '1.220%' OR "
                       "D.FONTE_STN LIKE '1.230%' OR  D.FONTE_STN LIKE '1.240%' OR D.FONTE_STN LIKE '1.290%') ");
    // "S" keeps the sources of this year's resources (first digit 1); anything else takes any first digit.
    return siopsFonte == QLatin1String("S") ? condicao
                                            : QString(condicao).replace(QStringLiteral("'1."), QStringLiteral("'_."));
}

// Starts the statements of a report side by side, when they read local files:
// the relation counts and the report's rows, each named after its dataset.
// The expense statement is made from the fund-source setting, which is read
// here ahead of its turn; an error of that reading waits for its turn.
void TdmRelatorio::iniciaLeituras(bool receita)
{
    m_filtroAntecipado = false;
    m_erroFiltro = nullptr;
    if (!m_leituras.active())
        return;
    const QString contas = receita ? sqlContasReceita() : sqlContasDespesa();
    std::vector<SideBySideReads::Statement> ano{{kContas, contas}};
    std::vector<SideBySideReads::Statement> seguinte;
    if (sexto())
        seguinte.push_back({kContasSEG, contas});
    if (receita) {
        ano.push_back({cdsReceita.Name(), sqlReceita(sexto()), periodo()});
        if (sexto())
            seguinte.push_back({cdsReceitaSEG.Name(), sqlReceitaSEG()});
    } else {
        try {
            CarregaFiltroFonte();
        } catch (...) {
            m_erroFiltro = std::current_exception();
        }
        m_filtroAntecipado = true;
        if (!m_erroFiltro)
            ano.push_back({cdsDespesa.Name(), sqlDespesa(sexto()), periodo()});
        if (sexto()) {
            ano.push_back({cdsRestos.Name(), sqlRestos()});
            seguinte.push_back({cdsDespesaSEG.Name(), sqlDespesaSEG()});
        }
    }
    m_leituras.startYear(ano);
    m_leituras.startNextYear(seguinte);
}

std::map<QString, QVariant> TdmRelatorio::periodo() const
{
    return {{QStringLiteral("DATAINI"), dataIni}, {QStringLiteral("DATAFIM"), dataFim}};
}

void TdmRelatorio::abre(ClientDataSet &cds, const QString &sql, const QString &indice)
{
    cds.Close();
    cds.setCommandText(sql);
    cds.clearParams();
    for (const auto &[nome, valor] : periodo())
        cds.setParam(nome, valor);
    cds.setIndexFieldNames(indice);
    m_leituras.open(cds);
}

void TdmRelatorio::imprime(const ReportLayout &layout, ReportPipeline &pipeline, const QString &titulo)
{
    Report relatorioSiops(layout, &pipeline, titulo);
    // The preview shows the outline and the thumbnails; the house settings do the rest.
    relatorioSiops.settings().outlineVisible = true;
    relatorioSiops.settings().thumbnailsVisible = true;
    // Saved, it is proposed as "Relatório SIOPS - Despesa - 3º Bimestre de 2019".
    relatorioSiops.settings().defaultFileName =
        titulo + QStringLiteral(" - %1º Bimestre de %2").arg(BIMESTRE).arg(dataFim.year());
    if (beforeShowing)
        beforeShowing();
    ImprimeRelatorio(relatorioSiops);
}

QString TdmRelatorio::RelDespesaPreviewFormCreate() const
{
    const QString periodo = ShortDateFormat::text(dataIni) + QStringLiteral(" a ") + ShortDateFormat::text(dataFim);
    return (relatorio == QLatin1String("Receita") ? QStringLiteral("Receitas de ") : QStringLiteral("Despesas de "))
           + periodo;
}

// ---- the fill of the codes ----

// The first list row whose code begins with the row's code gives the formatted
// code and the description. The rows repeat a few codes many times: each is
// looked up once.
void TdmRelatorio::preencheCodigos(ClientDataSet &cds, const char *codigo, ClientDataSet &lista, const char *formatado,
                                   const char *nome)
{
    struct Achado
    {
        bool achou = false;
        QString formatado;
        QString nome;
    };
    QHash<QString, Achado> achados;
    Field &campoCodigo = cds.FieldByName(QLatin1String(codigo));
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString valor = campoCodigo.AsString();
        // An empty code is no relation: it would find the first row of the list.
        if (valor.isEmpty())
            continue;
        auto achado = achados.find(valor);
        if (achado == achados.end()) {
            Achado novo;
            LocateOptions parcial;
            parcial.partialKey = true;
            if (lista.Locate(QStringLiteral("CODIGO"), valor, parcial)) {
                novo.achou = true;
                novo.formatado = FormataCodigo(lista.FieldByName(QStringLiteral("CODIGO")).AsString(), 2017);
                novo.nome = lista.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            }
            achado = achados.insert(valor, novo);
        }
        if (!achado->achou)
            continue;
        cds.Edit();
        cds.FieldByName(QLatin1String(formatado)).setAsString(achado->formatado);
        cds.FieldByName(QLatin1String(nome)).setAsString(achado->nome);
        cds.Post();
    }
    cds.First();
}

void TdmRelatorio::cdsDespesaAfterOpen()
{
    preencheCodigos(cdsDespesa, "CATEC", cdsXMLDespesa, "CATEC_FORMATADO", "NOME_DESPESA_SIOPS");
}

void TdmRelatorio::cdsReceitaAfterOpen()
{
    preencheCodigos(cdsReceita, "CODRE", cdsXMLReceita, "CODRE_FORMATADO", "NOME_RECEITA");
}

// ---- expense ----

void TdmRelatorio::ImprimeDespesa()
{
    iniciaLeituras(false);
    if (!VerificaRelacionamento(QStringLiteral("Despesa")))
        return;
    CarregaFiltroFonte();
    if (sexto()) {
        ImprimeDespesaSexto();
        return;
    }
    abre(cdsDespesa, sqlDespesa(false), QStringLiteral("FONTE_RECURSO_STN;SUBFUNCAO;CATEC"));
    imprime(LayoutsRelatorio::despesa(false, {RelDespesaPreviewFormCreate(), &dm->ppCliente, &dm->ppLogo}), ppDespesa,
            QStringLiteral("Relatório SIOPS - Despesa"));
}

void TdmRelatorio::ImprimeDespesaSexto()
{
    cdsRestos.Close();
    cdsRestos.setCommandText(sqlRestos());
    m_leituras.open(cdsRestos);
    cdsDespesaSEG.Close();
    cdsDespesaSEG.setCommandText(sqlDespesaSEG());
    m_leituras.open(cdsDespesaSEG);
    abre(cdsDespesa, sqlDespesa(true), QStringLiteral("FONTE_RECURSO_STN;SUBFUNCAO;CATEC"));

    cdsAux = std::make_unique<ClientDataSet>();
    cdsAux->setName(QStringLiteral("cdsAux"));
    cdsAux->setData(cdsDespesa.Data());
    // Each unpaid or next-year row finds its row by a search in this order; among
    // rows of one key (different entities) the first keeps its place.
    const QString chave = QStringLiteral("CATEC;FONTE_RECURSO_STN;SUBFUNCAO");
    cdsAux->setIndexFieldNames(chave);
    const auto valores = [](ClientDataSet &cds) {
        return QVariantList{cds.FieldByName(QStringLiteral("CATEC")).Value(),
                            cds.FieldByName(QStringLiteral("FONTE_RECURSO_STN")).Value(),
                            cds.FieldByName(QStringLiteral("SUBFUNCAO")).Value()};
    };
    const auto campo = [this](const char *nome) -> Field & { return cdsAux->FieldByName(QLatin1String(nome)); };

    for (cdsRestos.First(); !cdsRestos.Eof(); cdsRestos.Next()) {
        const double nprocessado = cdsRestos.FieldByName(QStringLiteral("NPROCESSADO")).AsFloat();
        if (cdsAux->Locate(chave, valores(cdsRestos))) {
            cdsAux->Edit();
            campo("RESTOS").setAsFloat(Arredonda(2, campo("RESTOS").AsFloat() + nprocessado));
            cdsAux->Post();
            continue;
        }
        // Unpaid commitments of a key without a current row: a line of their own.
        const QString catec = cdsRestos.FieldByName(QStringLiteral("CATEC")).AsString();
        cdsAux->Append();
        for (const char *nome : {"CATEC", "FONTE_RECURSO_STN", "NOME_FONTE_STN", "SUBFUNCAO", "NOME_SUBFUNCAO"})
            campo(nome).setValue(cdsRestos.FieldByName(QLatin1String(nome)).Value());
        campo("CATEC_FORMATADO").setAsString(FormataCodigo(catec, 2017));
        campo("NOME_DESPESA_SIOPS")
            .setAsString(cdsXMLDespesa.Locate(QStringLiteral("CODIGO"), catec)
                             ? cdsXMLDespesa.FieldByName(QStringLiteral("DESCRICAO")).AsString()
                             : QString());
        for (const char *nome : {"PREV_INICIAL", "PREV_ATUAL", "EMPENHADO", "LIQUIDADO", "PAGO", "ORCADA_ANO_SEGUINTE"})
            campo(nome).setAsFloat(0.0);
        campo("RESTOS").setAsFloat(Arredonda(2, nprocessado));
        cdsAux->Post();
    }
    // The next year's dotation goes only to keys this year has.
    for (cdsDespesaSEG.First(); !cdsDespesaSEG.Eof(); cdsDespesaSEG.Next()) {
        if (!cdsAux->Locate(chave, valores(cdsDespesaSEG)))
            continue;
        cdsAux->Edit();
        campo("ORCADA_ANO_SEGUINTE")
            .setAsFloat(Arredonda(2, campo("ORCADA_ANO_SEGUINTE").AsFloat()
                                         + cdsDespesaSEG.FieldByName(QStringLiteral("PREV_INICIAL")).AsFloat()));
        cdsAux->Post();
    }

    cdsAux->setIndexFieldNames(QStringLiteral("FONTE_RECURSO_STN;SUBFUNCAO;CATEC"));
    cdsAux->First();
    DataSetPipeline ppDBAux(*cdsAux, false);
    imprime(LayoutsRelatorio::despesa(true, {RelDespesaPreviewFormCreate(), &dm->ppCliente, &dm->ppLogo}), ppDBAux,
            QStringLiteral("Relatório SIOPS - Despesa"));
    cdsAux.reset();
}

// ---- revenue ----

void TdmRelatorio::ImprimeReceita()
{
    iniciaLeituras(true);
    if (!VerificaRelacionamento(QStringLiteral("Receita")))
        return;
    if (sexto()) {
        ImprimeReceitaSexto();
        return;
    }
    abre(cdsReceita, sqlReceita(false), QStringLiteral("Codre"));
    imprime(LayoutsRelatorio::receita(false, {RelDespesaPreviewFormCreate(), &dm->ppCliente, &dm->ppLogo}), ppDBReceita,
            QStringLiteral("Relatório SIOPS - Receita"));
}

void TdmRelatorio::ImprimeReceitaSexto()
{
    cdsReceitaSEG.Close();
    cdsReceitaSEG.setCommandText(sqlReceitaSEG());
    cdsReceitaSEG.setIndexFieldNames(QStringLiteral("CODRE"));
    m_leituras.open(cdsReceitaSEG);
    abre(cdsReceita, sqlReceita(true), QStringLiteral("Codre"));

    cdsAux = std::make_unique<ClientDataSet>();
    cdsAux->setName(QStringLiteral("cdsAux"));
    cdsAux->setData(cdsReceita.Data());
    cdsAux->setIndexFieldNames(QStringLiteral("CODRE"));
    for (cdsReceitaSEG.First(); !cdsReceitaSEG.Eof(); cdsReceitaSEG.Next()) {
        if (!cdsAux->Locate(QStringLiteral("CODRE"), cdsReceitaSEG.FieldByName(QStringLiteral("CODRE")).Value()))
            continue;
        cdsAux->Edit();
        cdsAux->FieldByName(QStringLiteral("ORCADA_ANO_SEGUINTE"))
            .setValue(cdsReceitaSEG.FieldByName(QStringLiteral("ORCADA_INICIAL")).Value());
        cdsAux->Post();
    }

    cdsAux->setIndexFieldNames(QStringLiteral("CODRE_FORMATADO"));
    cdsAux->First();
    DataSetPipeline ppDBAux(*cdsAux, false);
    imprime(LayoutsRelatorio::receita(true, {RelDespesaPreviewFormCreate(), &dm->ppCliente, &dm->ppLogo}), ppDBAux,
            QStringLiteral("Relatório SIOPS - Receita"));
    cdsAux.reset();
}

// ---- statements ----

QString TdmRelatorio::sqlContasReceita()
{
    // An empty code is no relation either.
    return QStringLiteral(
               "SELECT   COUNT(*) AS TOT_REC FROM RECDIS R INNER JOIN RECTAB ON RECTAB.CODRE=R.CODRE WHERE    "
               "     (R.EXTRA='N') AND ((R.CONTA_SIOPS_2016 IS NULL) OR (R.CONTA_SIOPS_2016 = '')) AND")
           + FILTRO_DEDUCAO_UF;
}

QString TdmRelatorio::sqlContasDespesa()
{
    // An empty code is no relation either.
    return QStringLiteral(
        "SELECT   COUNT(*) AS TOT FROM TABCATEC AS T WHERE     (      (EXISTS (SELECT Z.CATEC FROM DESDIS Z         "
        "                                 WHERE (Z.CATEGORIA = T.CATEGORIA)                                          "
        "AND   (Z.GRUPO = T.GRUPO)                                          AND   (Z.MODALIDADE = T.MODALIDADE)      "
        "                                    AND   (Z.ELEMENTO = T.ELEMENTO)                                          "
        "AND   (Z.DESDOBRO = T.DESDOBRO)                                          AND   (NOT Z.EXTRA = 'S')            "
        "                              AND   (Z.FUNCAO LIKE '10%')))      or      (EXISTS (SELECT Z.CATEC FROM DESPES Z  "
        "                            INNER JOIN DESDIS D ON D.FICHA = Z.FICHA                                          "
        "WHERE (Z.CATEGORIA = T.CATEGORIA)                                          AND   (Z.GRUPO = T.GRUPO)          "
        "                                AND   (Z.MODALIDADE = T.MODALIDADE)                                          AND "
        "  (Z.ELEMENTO = T.ELEMENTO)                                          AND   (Z.DESDOBRO = T.DESDOBRO)         "
        "                                 AND (NOT D.EXTRA = 'S')                                          AND "
        "(D.FUNCAO LIKE '10%')))      ) AND ((T.CONTA_SIOPS_2016 IS NULL) OR (T.CONTA_SIOPS_2016 = ''))");
}

QString TdmRelatorio::sqlDespesa(bool sexto) const
{
    return QStringLiteral("SELECT   D.empresa,   C.CONTA_SIOPS_2016 AS \"CATEC\",   D.FONTE_STN as "
                          "\"FONTE_RECURSO_STN\",   ft.nome as NOME_FONTE_STN,   D.SUBFUNCAO,   tbs.nome as "
                          "NOME_SUBFUNCAO,   SUM(A.DOTAC) AS \"PREV_INICIAL\",   (SUM(A.DOTAC)+SUM(A.ALTDO)) AS "
                          "\"PREV_ATUAL\",   SUM(A.EMPATUAL) AS \"EMPENHADO\",   SUM(A.LIQATUAL) AS \"LIQUIDADO\",   "
                          "SUM(A.PAGOATUAL) AS \"PAGO\",   ")
           + (sexto ? QStringLiteral("cast(0 as float) as RESTOS,   cast(0 as float) as ORCADA_ANO_SEGUINTE,   ")
                    : QString())
           + QStringLiteral("cast('' as varchar(250)) as NOME_DESPESA_SIOPS,   cast('' as varchar(30)) as "
                            "CATEC_FORMATADO from DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON "
                            "D.FICHA=A.FICHA INNER JOIN TABCATEC AS C ON C.CATEC = A.CATEC left join tabsubfuncao as "
                            "tbs on tbs.subfuncao = D.subfuncao left join fonte_stn ft on D.fonte_stn = ft.fonte_stn "
                            "WHERE     (D.EXTRA = 'N') AND (D.FUNCAO LIKE '10%') ")
           + PARAMETRO_FONTE_TOTAL + QStringLiteral("GROUP BY 1,2,3,4,5,6");
}

QString TdmRelatorio::sqlRestos()
{
    return QStringLiteral(
        "SELECT C.fonte_stn as FONTE_RECURSO_STN, ft.nome as NOME_FONTE_STN, tbs.nome as NOME_SUBFUNCAO, "
        "D.CONTA_SIOPS_2016 AS CATEC ,C.SUBFUNCAO , CAST(COALESCE(SUM(A.NPROCESSADO),0) AS DOUBLE PRECISION) AS "
        "\"NPROCESSADO\" FROM CALCULA_APAGAR('31.12.'||(SELECT MEXER FROM CADCLI)) A INNER JOIN DESPES B ON B.PKEMP = "
        "A.PKEMP INNER JOIN DESDIS C ON C.FICHA = A.FICHA INNER JOIN TABCATEC AS D ON D.CATEC = A.catec LEFT JOIN "
        "tabsubfuncao as tbs on tbs.subfuncao = C.subfuncao left join fonte_stn ft on C.fonte_stn = ft.fonte_stn WHERE "
        " C.funcao = '10' group by 1,2,3,4,5 order by 1");
}

QString TdmRelatorio::sqlDespesaSEG() const
{
    return QStringLiteral("SELECT D.EMPRESA, C.CONTA_SIOPS_2016 AS CATEC, ft.nome as NOME_FONTE_STN, tbs.nome as "
                          "NOME_SUBFUNCAO, D.FONTE_STN as FONTE_RECURSO_STN, D.SUBFUNCAO,SUM(A.DOTAC) AS PREV_INICIAL "
                          "FROM DESPESA_NIVEL('01.01.")
           + anoSeguinte() + QStringLiteral("', '31.01.") + anoSeguinte() + QStringLiteral("') AS A ")
           + QStringLiteral("INNER JOIN DESDIS AS D ON D.FICHA = A.FICHA ")
           + QStringLiteral("INNER JOIN TABCATEC AS C ON C.CATEC = A.CATEC ")
           + QStringLiteral("LEFT JOIN tabsubfuncao as tbs on tbs.subfuncao = D.subfuncao ")
           + QStringLiteral("left join fonte_stn ft on D.fonte_stn = ft.fonte_stn ")
           + QStringLiteral("WHERE (D.EXTRA = 'N') ") + QStringLiteral(" AND (D.FUNCAO like '10%') ")
           + QStringLiteral(" AND (D.FONTE_STN not like '_.212%') ") + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6 ");
}

QString TdmRelatorio::sqlReceita(bool sexto) const
{
    struct Lancamentos
    {
        const char *condicao;
        const char *fecho;
    };
    static const Lancamentos lancamentos[] = {
        {"   AND ((NOT A.CODRE LIKE '95%') AND (NOT A.CODRE LIKE '97%') AND (NOT A.CODRE LIKE '91%')) ",
         "   AND B.conta_siops_2016 = R.conta_siops_2016)  AS \"DEDUCOES\", "},
        {"   AND (A.CODRE LIKE '91%')  ", "   AND B.conta_siops_2016 = R.conta_siops_2016)  AS \"RENUNCIA\", "},
        {"   AND ((A.CODRE LIKE '95%') OR (A.CODRE LIKE '97%')) ",
         "   AND B.conta_siops_2016 = R.conta_siops_2016) AS \"FUNDEB\", "},
    };
    QString sql =
        QStringLiteral("SELECT    R.conta_siops_2016 AS CODRE,    SUM(A.ORCADA_INICIAL) AS \"ORCADA_INICIAL\", ")
        + SQL_OUTRAS_INICIAL_UF + SQL_RENUNCIA_INICIAL_UF + SQL_FUNDEB_INICIAL_UF
        + QStringLiteral("   SUM(A.ORCADA_ATUAL) AS \"ORCADA_ATUAL\", ")
        + QStringLiteral("   SUM(A.ATUAL) AS \"REALIZADO\", ");
    for (const Lancamentos &l : lancamentos)
        sql += QStringLiteral(" ") + QStringLiteral("(select sum(receit.varec) * -1 ") + QStringLiteral(" from RECEIT ")
               + QStringLiteral(" inner join RECDIS A on A.FICHA = RECEIT.FICHA ")
               + QStringLiteral(" left join DESPES on DESPES.PKEMP = RECEIT.PKEMP ")
               + QStringLiteral(" left join RECDIS B on B.FICHA = RECEIT.FICHADEDUZ ")
               + QStringLiteral(" where (A.EXTRA = 'N') ") + QString::fromUtf8(l.condicao)
               + QStringLiteral("   AND RECEIT.DTLAN >= '") + QStringLiteral("01.01.") + ANO + QStringLiteral("' ")
               + QStringLiteral("   AND RECEIT.DTLAN <= '") + DTF_R + QStringLiteral("' ") + QString::fromUtf8(l.fecho);
    sql += QStringLiteral(" ");
    if (sexto)
        sql += QStringLiteral(" cast (null as FLOAT) as ORCADA_ANO_SEGUINTE ,  ");
    return sql + QStringLiteral(" cast('' as varchar(30)) as CODRE_FORMATADO , ")
           + QStringLiteral(" cast('' as varchar (250)) as NOME_RECEITA ")
           + QStringLiteral(" FROM RECEITA_NIVEL(:DATAINI,:DATAFIM) A ")
           + QStringLiteral(" INNER JOIN RECDIS R ON R.FICHA = A.FICHA ") + QStringLiteral(" WHERE ")
           + QStringLiteral("     (R.EXTRA = 'N') AND ") + FILTRO_DEDUCAO_UF
           + QStringLiteral(" GROUP BY R.conta_siops_2016 ")
           + QStringLiteral("HAVING (SUM(A.ORCADA_INICIAL) <> 0 or (SUM(A.MES) <> 0)) ") + QStringLiteral("ORDER BY 1");
}

QString TdmRelatorio::sqlReceitaSEG() const
{
    // The period's own dates, always as dd.mm.yyyy whatever the regional settings.
    const QString formato = QStringLiteral("dd.MM.yyyy");
    return QStringLiteral("SELECT    R.conta_siops_2016 AS CODRE,    SUM(A.ORCADA_INICIAL) AS \"ORCADA_INICIAL\"   "
                          "FROM RECEITA_NIVEL('")
           + dataIni.toString(formato) + QStringLiteral("','") + dataFim.toString(formato) + QStringLiteral("') A ")
           + QStringLiteral(" INNER JOIN RECDIS R ON R.FICHA = A.FICHA ") + QStringLiteral(" WHERE ")
           + QStringLiteral("     (R.EXTRA = 'N') AND ") + FILTRO_DEDUCAO_UF
           + QStringLiteral(" GROUP BY R.conta_siops_2016 ")
           + QStringLiteral("HAVING (SUM(A.ORCADA_INICIAL) <> 0 or (SUM(A.MES) <> 0)) ") + QStringLiteral("ORDER BY 1");
}
