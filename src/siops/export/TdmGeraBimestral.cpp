#include "siops/export/TdmGeraBimestral.h"

#include <iterator>

#include <QLocale>
#include <QScopedValueRollback>

#include "data/BaseDados.h"
#include "data/Funcoes.h"
#include "data/Tdm.h"
#include "data/TrataErro.h"
#include "dataset/ParallelFetch.h"
#include "db/Query.h"
#include "platform/ShutdownRequested.h"
#include "platform/SilentAbort.h"
#include "siops/export/ArquivoImpt.h"
#include "siops/common/Bimester.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/export/LinhaBimestral.h"

namespace {

// A new result line for a code: its type, the code and the list row's LINHA, LINHA_NUMERO and TAG.
void appendLinha(ClientDataSet &res, ClientDataSet &lista, const QString &tipo, const QString &chave)
{
    res.Append();
    res.FieldByName(QStringLiteral("TIPO")).setAsString(tipo);
    for (const char *campo : {"LINHA", "LINHA_NUMERO", "TAG"})
        res.FieldByName(QLatin1String(campo)).setAsString(lista.FieldByName(QLatin1String(campo)).AsString());
    res.FieldByName(QStringLiteral("CODIGO")).setAsString(chave);
}

const int kSemMudanca = -99; // AtualizaGauge: keep this value as it is

const QString kTextoReceita = QStringLiteral("Previsão e Execução das Receitas Orçamentárias ");

struct GrupoSubfuncao
{
    const char *filtroAtual;
    const char *filtroSexto;
    const char *texto;
};

// The sub-function groups 11 to 18, in order; the texts are appended to the fund-source condition.
const GrupoSubfuncao kSubfuncoes[] = {
    {" AND SUBFUNCAO LIKE '12%' ", " AND SUBFUNCAO LIKE '12%' ", "Administrativas"},
    {"AND SUBFUNCAO = '301' ", " AND SUBFUNCAO = '301' ", "301 Atenção Básica"},
    {" AND SUBFUNCAO = '302' ", " AND SUBFUNCAO = '302' ", "302 Assistência Hospitalar Ambulatorial"},
    {" AND SUBFUNCAO = '303' ", " AND SUBFUNCAO = '303' ", "303 Suporte Profilático Terapêutico"},
    {" AND SUBFUNCAO = '304' ", " AND SUBFUNCAO = '304' ", "304 Vigilância sanitária"},
    {" AND SUBFUNCAO = '305' ", " AND SUBFUNCAO = '305' ", "305 Vigilância Epidemiológica"},
    {" AND SUBFUNCAO = '306' ", " AND SUBFUNCAO = '306' ", "306 Alimentação Nutrição"},
    {" AND NOT(SUBFUNCAO LIKE '12%') AND NOT(SUBFUNCAO LIKE '3%') ",
     " AND NOT(SUBFUNCAO LIKE '12%') AND NOT(SUBFUNCAO LIKE '3%') ", "Informações complementares"},
};

// The fund-source groups 3 to 10, in order: condition (P is the first character of every pattern) and text.
QStringList condicoesFonte(const QString &P)
{
    return {
        QStringLiteral("(FONTE_RECURSO_STN LIKE '") + P + QStringLiteral(".001%') AND (TIPO_MSC = 'N') "),
        QStringLiteral("((FONTE_RECURSO_STN LIKE '") + P + QStringLiteral(".211%') OR (FONTE_RECURSO_STN LIKE '") + P
            + QStringLiteral(".001%' AND TIPO_MSC = 'SD')) "),
        QStringLiteral("((FONTE_RECURSO_STN LIKE '") + P + QStringLiteral(".214%') OR FONTE_RECURSO_STN LIKE '") + P
            + QStringLiteral(".215%')"),
        QStringLiteral("(FONTE_RECURSO_STN LIKE '") + P + QStringLiteral(".213%')"),
        QStringLiteral("(FONTE_RECURSO_STN LIKE '") + P + QStringLiteral(".220%')"),
        QStringLiteral("(FONTE_RECURSO_STN LIKE '") + P + QStringLiteral(".230%')"),
        QStringLiteral("(FONTE_RECURSO_STN LIKE '") + P + QStringLiteral(".240%')"),
        QStringLiteral("(FONTE_RECURSO_STN LIKE '") + P + QStringLiteral(".290%')"),
    };
}

const char *const kTextosFonte[] = {
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Recursos Ordinários_Subfunção ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Impostos_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - SUS Federal_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - SUS Estadual_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Convênios_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Op Créditos_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Royalties_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Outras Fontes_Subfunção - ",
};

double soma(const QVariant &a, const QVariant &b)
{
    return Arredonda(2, (a.isValid() ? a.toDouble() : 0.0) + (b.isValid() ? b.toDouble() : 0.0));
}

void somaCampo(ClientDataSet &destino, const char *campo, ClientDataSet &origem, const char *campoOrigem)
{
    Field &f = destino.FieldByName(QLatin1String(campo));
    f.setAsFloat(soma(f.Value(), origem.FieldByName(QLatin1String(campoOrigem)).Value()));
}

} // namespace

TdmGeraBimestral::TdmGeraBimestral()
    : SeparadorDecimal(QLocale::system().decimalPoint())
    , LeituraParalela(ParallelFetch::allowed())
    , dspReceita(dm->Conexao)
    , dspReceitaSEG(dm->ConexaoSeg)
    , dspDespesa(dm->Conexao)
    , dspDespesaSEG(dm->ConexaoSeg)
    , dspRestos(dm->Conexao)
{
    cdsReceita.setName(QStringLiteral("cdsReceita"));
    cdsReceita.setProvider(&dspReceita);
    cdsReceitaSEG.setName(QStringLiteral("cdsReceitaSEG"));
    cdsReceitaSEG.setProvider(&dspReceitaSEG);
    cdsDespesa.setName(QStringLiteral("cdsDespesa"));
    cdsDespesa.setProvider(&dspDespesa);
    cdsDespesaSEG.setName(QStringLiteral("cdsDespesaSEG"));
    cdsDespesaSEG.setProvider(&dspDespesaSEG);
    cdsRestos.setName(QStringLiteral("cdsRestos"));
    cdsRestos.setProvider(&dspRestos);
    cdsXMLReceita.setName(QStringLiteral("cdsXMLReceita"));
    cdsXMLDespesa.setName(QStringLiteral("cdsXMLDespesa"));
    cdsGeraArquivoRECEITA.setName(QStringLiteral("cdsGeraArquivoRECEITA"));
    cdsGeraArquivoDESPESA.setName(QStringLiteral("cdsGeraArquivoDESPESA"));
}

TdmGeraBimestral::~TdmGeraBimestral() = default;

void TdmGeraBimestral::defineBimestre(const Bimester &bimestre, int ano)
{
    DATA_INICIAL = bimestre.periodStart(ano);
    DATA_FINAL = bimestre.periodEnd(ano);
    BIMESTRE_REF = bimestre.reference();
}

bool TdmGeraBimestral::sextoBimestre() const
{
    const std::optional<Bimester> bimestre = Bimester::fromText(BIMESTRE_REF);
    return bimestre && bimestre->isSixth();
}

QString TdmGeraBimestral::ano() const
{
    return QStringLiteral("%1").arg(ANO_EXERCICIO, 4, 10, QLatin1Char('0'));
}

QString TdmGeraBimestral::anoSeguinte() const
{
    return QStringLiteral("%1").arg(ANO_EXERCICIO + 1, 4, 10, QLatin1Char('0'));
}

// ---- the run ----

void TdmGeraBimestral::CALCULA_ARQUIVO()
{
    const QScopedValueRollback running(m_executando, true);
    try {
        AtualizaGauge(RunProgress::Gauge::Todos, 0, false, kSemMudanca);
        AtualizaGauge(RunProgress::Gauge::Parte, 0, false, kSemMudanca);
        AtualizaGauge(RunProgress::Gauge::Todos, kSemMudanca, false, 3);
        PreparaDados();
        CarregaParametroFonte();
        GeraArquivos();
        MensagemBotoes(QStringLiteral("Arquivos Gerados Com Sucesso!"), MsgDlgType::Information, ButtonOk);
    } catch (const ShutdownRequested &) {
        // The program is ending: nothing to tell, and no file was begun.
    } catch (const AppError &error) {
        TrataErro(error.message());
    } catch (const std::exception &error) {
        TrataErro(QString::fromUtf8(error.what()));
    }
}

void TdmGeraBimestral::PreparaDados()
{
    CriaDadosGeracao();
    // Whatever stops the run, no reading outlives this step.
    const SideBySideReads::Scope fim(m_leituras);
    iniciaLeituras();
    AbreReceitas();
    AbreDespesas();
    AtualizaGauge(RunProgress::Gauge::Todos, 0, true, 0);
}

void TdmGeraBimestral::CriaDadosGeracao()
{
    auto texto = [](const char *nome) { return FieldDef::text(QLatin1String(nome), 30); };
    auto valor = [](const char *nome) { return FieldDef::of(QLatin1String(nome), FieldType::Float); };

    cdsGeraArquivoRECEITA.Close();
    cdsGeraArquivoRECEITA.setIndexFieldNames(QString());
    cdsGeraArquivoRECEITA.FieldDefs() = {texto("TIPO"), texto("CODIGO"), texto("LINHA_NUMERO"), texto("LINHA"),
                                         texto("TAG"),  valor("V0"),     valor("V1"),           valor("V2"),
                                         valor("V3"),   valor("V4"),     valor("V5"),           valor("V6")};
    if (sextoBimestre())
        cdsGeraArquivoRECEITA.FieldDefs().push_back(valor("V7"));
    cdsGeraArquivoRECEITA.CreateDataSet();

    cdsGeraArquivoDESPESA.Close();
    cdsGeraArquivoDESPESA.setIndexFieldNames(QString());
    cdsGeraArquivoDESPESA.FieldDefs() = {
        texto("TIPO"), texto("CODIGO"), texto("LINHA_NUMERO"), texto("LINHA"), texto("TAG"), valor("V0"),
        valor("V1"),   valor("V2"),     valor("V3"),           valor("V4"),    valor("V5")};
    if (sextoBimestre()) {
        cdsGeraArquivoDESPESA.FieldDefs().push_back(texto("SUBFUNCAO"));
        cdsGeraArquivoDESPESA.FieldDefs().push_back(texto("FONTE_RECURSO_STN"));
        cdsGeraArquivoDESPESA.FieldDefs().push_back(valor("V6"));
    }
    cdsGeraArquivoDESPESA.CreateDataSet();
}

// Starts the statements of the run side by side, when they read local
// files; each is named after its dataset.
void TdmGeraBimestral::iniciaLeituras()
{
    m_leituras.begin(LeituraParalela, dm->Conexao, dm->ConexaoSeg);
    m_leituras.startYear({{cdsReceita.Name(), sqlReceita()}, {cdsDespesa.Name(), sqlDespesa()}});
    if (!sextoBimestre())
        return;
    m_leituras.startYear({{cdsRestos.Name(), sqlRestos()}});
    m_leituras.startNextYear({{cdsReceitaSEG.Name(), sqlReceitaSEG()}, {cdsDespesaSEG.Name(), sqlDespesaSEG()}});
}

void TdmGeraBimestral::abre(ClientDataSet &cds, const QString &sql)
{
    cds.Close();
    cds.setFiltered(false);
    cds.setIndexFieldNames(QString());
    cds.setCommandText(sql);
    m_leituras.open(cds);
}

void TdmGeraBimestral::AbreReceitas()
{
    AtualizaGauge(RunProgress::Gauge::Parte, 0, false, 2);
    SiopsCodeList::loadFromQuadrel(cdsXMLReceita, SiopsCodeList::Receita2018);
    abre(cdsReceita, sqlReceita());
    cdsReceita.setIndexFieldNames(QStringLiteral("CODRE"));
    cdsReceita.First();
    AtualizaGauge(RunProgress::Gauge::Parte, 0, true, 0);
    if (sextoBimestre()) {
        try {
            abre(cdsReceitaSEG, sqlReceitaSEG());
        } catch (const ShutdownRequested &) {
            throw;
        } catch (const SilentAbort &) {
            // The next year's connection gives up without a word; the run must still say why it stopped.
            throw AppError(QStringLiteral("Base de %1 não encontrada!").arg(anoSeguinte()));
        }
        cdsReceitaSEG.setIndexFieldNames(QStringLiteral("CODRE"));
        cdsReceitaSEG.First();
    }
}

void TdmGeraBimestral::AbreDespesas()
{
    SiopsCodeList::loadFromQuadrel(cdsXMLDespesa, SiopsCodeList::Despesa2018);
    abre(cdsDespesa, sqlDespesa());
    if (sextoBimestre()) {
        abre(cdsRestos, sqlRestos());
        abre(cdsDespesaSEG, sqlDespesaSEG());
    }
    AtualizaGauge(RunProgress::Gauge::Parte, 0, true, 0);
}

void TdmGeraBimestral::CarregaParametroFonte()
{
    db::Query query(dm->Conexao);
    query.setSql(QStringLiteral("SELECT SIOPS_FONTE FROM CADCLI"));
    query.open();
    const QString fonte = query.next() ? query.value(0).toString() : QString();
    query.close();
    PARAMETRO_FONTE = fonte == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("_");
}

void TdmGeraBimestral::GeraArquivos()
{
    EscreveStatusGeracao(kTextoReceita, RunProgress::RowState::SendoPreenchido);
    AtualizaGauge(RunProgress::Gauge::Parte, 0, false, 1);
    GeraArquivoReceita();
    AtualizaGauge(RunProgress::Gauge::Parte, 0, true, 0);
    AtualizaGauge(RunProgress::Gauge::Todos, 0, true, 0);
    EscreveStatusGeracao(kTextoReceita, RunProgress::RowState::Gerado);

    TIPO = 3;
    AtualizaGauge(RunProgress::Gauge::Parte, 0, false, 8);
    const QStringList condicoes = condicoesFonte(PARAMETRO_FONTE);
    for (int g = 0; g < condicoes.size(); ++g) {
        GeraDespesasPorSubfuncao(condicoes[g], QString::fromUtf8(kTextosFonte[g]));
        if (g + 1 < condicoes.size())
            ++TIPO;
        AtualizaGauge(RunProgress::Gauge::Parte, 0, true, 0);
    }
    AtualizaGauge(RunProgress::Gauge::Todos, 0, true, 0);
}

// The index goes on before the first filter, so that each new filter sorts only
// the rows it lets through; the filter then changes in place, one pass over the
// rows each time, whatever the number of group pairs.
void TdmGeraBimestral::filtra(ClientDataSet &cds, const QString &filtro)
{
    const QString indice = QStringLiteral("CODIGO;SUBFUNCAO");
    if (cds.IndexFieldNames() != indice)
        cds.setIndexFieldNames(indice);
    cds.setFilter(filtro);
    if (!cds.Filtered())
        cds.setFiltered(true);
    cds.First();
}

void TdmGeraBimestral::GeraDespesasPorSubfuncao(const QString &Filtro, const QString &TextoFonte)
{
    TIPO_COMPLEMENTO = 11;
    const int grupos = static_cast<int>(std::size(kSubfuncoes));
    for (int s = 0; s < grupos; ++s) {
        const GrupoSubfuncao &grupo = kSubfuncoes[s];
        filtra(cdsDespesa, Filtro + QLatin1String(grupo.filtroAtual));
        if (sextoBimestre()) {
            filtra(cdsDespesaSEG, Filtro + QLatin1String(grupo.filtroSexto));
            filtra(cdsRestos, Filtro + QLatin1String(grupo.filtroSexto));
        }
        GeraArquivoDespesa(TextoFonte, QString::fromUtf8(grupo.texto));
        if (s + 1 < grupos)
            ++TIPO_COMPLEMENTO;
    }
}

// ---- accumulation ----

void TdmGeraBimestral::acumula(ClientDataSet &res, const Acumulacao &passo)
{
    ClientDataSet &origem = passo.origem;
    const QString camposChave =
        passo.porFonteESubfuncao ? QStringLiteral("CODIGO;FONTE_RECURSO_STN;SUBFUNCAO") : QStringLiteral("CODIGO");
    for (origem.First(); !origem.Eof(); origem.Next()) {
        const QVariant codigo = origem.FieldByName(QLatin1String(passo.campoCodigo)).Value();
        if (!passo.lista.Locate(QStringLiteral("CODIGO"), codigo))
            continue;
        const QString chave = FormataCodigoArquivo(codigo.toString());
        QVariantList valores{chave};
        if (passo.porFonteESubfuncao)
            valores << origem.FieldByName(QStringLiteral("FONTE_RECURSO_STN")).Value()
                    << origem.FieldByName(QStringLiteral("SUBFUNCAO")).Value();
        if (res.Locate(camposChave, valores))
            res.Edit();
        else if (passo.novaLinha)
            passo.novaLinha(chave);
        else
            continue;
        for (const Soma &s : passo.somas)
            somaCampo(res, s.destino, origem, s.origem);
        res.Post();
    }
}

void TdmGeraBimestral::GeraArquivoReceita()
{
    I = 0;
    ClientDataSet &res = cdsGeraArquivoRECEITA;
    res.EmptyDataSet();
    res.setIndexFieldNames(QStringLiteral("CODIGO"));
    const auto novaLinha = [&](const QString &chave) { appendLinha(res, cdsXMLReceita, QStringLiteral("1"), chave); };
    acumula(res, {cdsReceita,
                  "CODRE",
                  cdsXMLReceita,
                  false,
                  novaLinha,
                  {{"V0", "ORCADA_INICIAL"},
                   {"V1", "ORCADA_ATUAL"},
                   {"V2", "REALIZADO"},
                   {"V3", "DEDUCOES"},
                   {"V5", "FUNDEB"}}});
    // Sixth bimester: the next year's forecast, only for codes this year has.
    if (sextoBimestre())
        acumula(res, {cdsReceitaSEG, "CODRE", cdsXMLReceita, false, {}, {{"V7", "ORCADA_INICIAL"}}});
    gravaArquivo(res, kTextoReceita.trimmed(), true);
}

void TdmGeraBimestral::appendDespesa(ClientDataSet &origem, const QString &chave)
{
    ClientDataSet &res = cdsGeraArquivoDESPESA;
    appendLinha(res, cdsXMLDespesa, QStringLiteral("%1_%2").arg(TIPO).arg(TIPO_COMPLEMENTO), chave);
    if (sextoBimestre()) {
        res.FieldByName(QStringLiteral("FONTE_RECURSO_STN"))
            .setValue(origem.FieldByName(QStringLiteral("FONTE_RECURSO_STN")).Value());
        res.FieldByName(QStringLiteral("SUBFUNCAO")).setValue(origem.FieldByName(QStringLiteral("SUBFUNCAO")).Value());
    }
}

void TdmGeraBimestral::GeraArquivoDespesa(const QString &TextoFonte, const QString &TextoSubfuncao)
{
    I = 0;
    ClientDataSet &res = cdsGeraArquivoDESPESA;
    res.EmptyDataSet();
    res.setIndexFieldNames(QStringLiteral("CODIGO"));
    bool temDados = !cdsDespesa.IsEmpty();
    acumula(res,
            {cdsDespesa,
             "CODIGO",
             cdsXMLDespesa,
             false,
             [&](const QString &chave) { appendDespesa(cdsDespesa, chave); },
             {{"V0", "PREV_INICIAL"}, {"V1", "PREV_ATUAL"}, {"V2", "EMPENHADO"}, {"V3", "LIQUIDADO"}, {"V4", "PAGO"}}});
    if (sextoBimestre()) {
        if (!cdsRestos.IsEmpty())
            temDados = true;
        // Unpaid commitments go to the row of the same code, source and
        // sub-function, or to a row of their own; the next year's
        // appropriation only to an existing one.
        acumula(res, {cdsRestos,
                      "CODIGO",
                      cdsXMLDespesa,
                      true,
                      [&](const QString &chave) { appendDespesa(cdsRestos, chave); },
                      {{"V5", "NPROCESSADO"}}});
        acumula(res, {cdsDespesaSEG, "CODIGO", cdsXMLDespesa, true, {}, {{"V6", "PREV_INICIAL"}}});
    }
    if (temDados) {
        const QString texto = TextoFonte + TextoSubfuncao;
        EscreveStatusGeracao(texto, RunProgress::RowState::SendoPreenchido);
        gravaArquivo(res, texto, false);
        EscreveStatusGeracao(texto, RunProgress::RowState::Gerado);
    }
}

// ---- the file ----

void TdmGeraBimestral::gravaArquivo(ClientDataSet &dados, const QString &texto, bool receita)
{
    ArquivoImpt arquivo(CAMINHO_ARQUIVO + BIMESTRE_REF + texto + QStringLiteral(".IMPT"));
    dados.setIndexFieldNames(QStringLiteral("CODIGO"));
    for (dados.First(); !dados.Eof(); dados.Next()) {
        arquivo.escreveLinha(receita ? LinhaBimestral::receita(dados, sextoBimestre(), SeparadorDecimal)
                                     : LinhaBimestral::despesa(dados, sextoBimestre(), SeparadorDecimal));
    }
    arquivo.fecha();
    I = dados.RecordCount();
}

// ---- progress ----

void TdmGeraBimestral::EscreveStatusGeracao(const QString &Texto, RunProgress::RowState Status)
{
    if (!tela)
        return;
    if (Status == RunProgress::RowState::SendoPreenchido) {
        tela->beginRow(Texto);
        tela->setStatusText(Texto);
    } else {
        tela->endRow(Status, std::nullopt);
    }
    tela->letScreenRepaint();
}

void TdmGeraBimestral::AtualizaGauge(RunProgress::Gauge Gauge, int Valor, bool Incrementa, int Maximo)
{
    if (!tela)
        return;
    if (Incrementa) {
        tela->stepGauge(Gauge);
        return;
    }
    const auto mudanca = [](int valor) { return valor == kSemMudanca ? std::nullopt : std::optional<int>(valor); };
    tela->setGauge(Gauge, mudanca(Valor), mudanca(Maximo));
}

// ---- statements ----

QString TdmGeraBimestral::sqlReceita() const
{
    return QStringLiteral(
               "SELECT    R.conta_siops_2016 AS CODRE,    SUM(A.ORCADA_INICIAL) AS \"ORCADA_INICIAL\",    "
               "SUM(A.ORCADA_ATUAL) AS \"ORCADA_ATUAL\",    SUM(A.ATUAL) AS \"REALIZADO\",  (select sum(receit.varec) "
               "* -1  from RECEIT  inner join RECDIS A on A.FICHA = RECEIT.FICHA  left join DESPES on DESPES.PKEMP = "
               "RECEIT.PKEMP  left join RECDIS B on B.FICHA = RECEIT.FICHADEDUZ  where (A.EXTRA = 'N')    AND ((NOT "
               "A.CODRE LIKE '95%') AND (NOT A.CODRE LIKE '97%') AND (NOT A.CODRE LIKE '91%'))    AND RECEIT.DTLAN "
               ">= '01.01.")
           + ano() + QStringLiteral("' ") + QStringLiteral("   AND RECEIT.DTLAN <= '") + DATA_FINAL
           + QStringLiteral("' ") + QStringLiteral("   AND B.conta_siops_2016 = R.conta_siops_2016)  AS \"DEDUCOES\", ")
           + QStringLiteral(" ") + QStringLiteral("(select sum(receit.varec) * -1 ") + QStringLiteral(" from RECEIT ")
           + QStringLiteral(" inner join RECDIS A on A.FICHA = RECEIT.FICHA ")
           + QStringLiteral(" left join DESPES on DESPES.PKEMP = RECEIT.PKEMP ")
           + QStringLiteral(" left join RECDIS B on B.FICHA = RECEIT.FICHADEDUZ ")
           + QStringLiteral(" where (A.EXTRA = 'N') ")
           + QStringLiteral("   AND ((A.CODRE LIKE '95%') OR (A.CODRE LIKE '97%')) ")
           + QStringLiteral("   AND RECEIT.DTLAN >= '") + QStringLiteral("01.01.") + ano() + QStringLiteral("' ")
           + QStringLiteral("   AND RECEIT.DTLAN <= '") + DATA_FINAL + QStringLiteral("' ")
           + QStringLiteral("   AND B.conta_siops_2016 = R.conta_siops_2016) AS \"FUNDEB\" ") + QStringLiteral(" ")
           + QStringLiteral(" FROM RECEITA_NIVEL('") + DATA_INICIAL + QStringLiteral("','") + DATA_FINAL
           + QStringLiteral("') A ") + QStringLiteral(" INNER JOIN RECDIS R ON R.FICHA = A.FICHA ")
           + QStringLiteral(" WHERE ") + QStringLiteral("     (R.EXTRA = 'N') AND ") + FILTRO_DEDUCAO_UF
           + FILTRO_ENTIDADE + QStringLiteral(" GROUP BY R.conta_siops_2016 ")
           + QStringLiteral("HAVING (SUM(A.ORCADA_INICIAL) <> 0 or (SUM(A.MES) <> 0)) ") + QStringLiteral("ORDER BY 1");
}

QString TdmGeraBimestral::sqlReceitaSEG() const
{
    return QStringLiteral("SELECT    R.conta_siops_2016 AS CODRE,    SUM(A.ORCADA_INICIAL) AS \"ORCADA_INICIAL\"   "
                          "FROM RECEITA_NIVEL('")
           + DATA_INICIAL + QStringLiteral("','") + DATA_FINAL + QStringLiteral("') A ")
           + QStringLiteral(" INNER JOIN RECDIS R ON R.FICHA = A.FICHA ") + QStringLiteral(" WHERE ")
           + QStringLiteral("     (R.EXTRA = 'N') AND ") + FILTRO_DEDUCAO_UF + FILTRO_ENTIDADE
           + QStringLiteral(" GROUP BY R.conta_siops_2016 ")
           + QStringLiteral("HAVING (SUM(A.ORCADA_INICIAL) <> 0 or (SUM(A.MES) <> 0)) ") + QStringLiteral("ORDER BY 1");
}

QString TdmGeraBimestral::sqlDespesa() const
{
    return QStringLiteral("SELECT D.EMPRESA, C.CONTA_SIOPS_2016 AS CODIGO, D.FONTE_STN as FONTE_RECURSO_STN, "
                          "D.SUBFUNCAO, COALESCE(D.TIPO_MSC, 'N') AS TIPO_MSC ,SUM(A.DOTAC) AS PREV_INICIAL, "
                          "(SUM(A.DOTAC) + SUM(A.ALTDO)) as PREV_ATUAL, SUM(A.EMPATUAL) AS EMPENHADO, "
                          "SUM(A.LIQATUAL) AS LIQUIDADO, SUM(A.PAGOATUAL) AS PAGO FROM DESPESA_NIVEL('")
           + DATA_INICIAL + QStringLiteral("', '") + DATA_FINAL + QStringLiteral("') AS A ")
           + QStringLiteral("INNER JOIN DESDIS AS D ON D.FICHA = A.FICHA ")
           + QStringLiteral("INNER JOIN TABCATEC AS C ON C.CATEC = A.CATEC ") + QStringLiteral("WHERE (D.EXTRA = 'N') ")
           + QStringLiteral(" AND (D.FUNCAO like '10%') ") + FILTRO_ENTIDADE
           + QStringLiteral("GROUP BY 1, 2, 3, 4, 5 ");
}

QString TdmGeraBimestral::sqlRestos() const
{
    return QStringLiteral("SELECT C.fonte_stn as FONTE_RECURSO_STN, COALESCE(C.TIPO_MSC, 'N') AS TIPO_MSC , "
                          "D.CONTA_SIOPS_2016 AS CODIGO ,C.SUBFUNCAO ,CAST(COALESCE(SUM(A.NPROCESSADO),0) AS DOUBLE "
                          "PRECISION) AS \"NPROCESSADO\" FROM CALCULA_APAGAR('31.12.'||(SELECT MEXER FROM CADCLI)) A "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = A.FICHA INNER "
                          "JOIN TABCATEC AS D ON D.CATEC = A.catec WHERE  C.funcao = '10' ")
           + FILTRO_ENTIDADE + QStringLiteral("group by 1,2,3,4 ") + QStringLiteral("order by 1");
}

QString TdmGeraBimestral::sqlDespesaSEG() const
{
    return QStringLiteral("SELECT D.EMPRESA, C.CONTA_SIOPS_2016 AS CODIGO, COALESCE(D.TIPO_MSC, 'N') AS TIPO_MSC, "
                          "D.FONTE_STN as FONTE_RECURSO_STN, D.SUBFUNCAO,SUM(A.DOTAC) AS PREV_INICIAL FROM "
                          "DESPESA_NIVEL('01.01.")
           + anoSeguinte() + QStringLiteral("', '31.01.") + anoSeguinte() + QStringLiteral("') AS A ")
           + QStringLiteral("INNER JOIN DESDIS AS D ON D.FICHA = A.FICHA ")
           + QStringLiteral("INNER JOIN TABCATEC AS C ON C.CATEC = A.CATEC ") + QStringLiteral("WHERE (D.EXTRA = 'N') ")
           + QStringLiteral(" AND (D.FUNCAO like '10%') ") + FILTRO_ENTIDADE
           + QStringLiteral("GROUP BY 1, 2, 3, 4, 5 ");
}
