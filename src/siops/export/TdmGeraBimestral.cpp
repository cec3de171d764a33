/*
 * Computes the bimonthly SIOPS data and writes it as import files: one for revenue, then one for
 * each pair of eight fund-source groups and eight sub-function groups that has rows.
 * CALCULA_ARQUIVO runs PreparaDados, which builds the result datasets and opens every source
 * statement, then CarregaParametroFonte and GeraArquivos. accumulate sums source rows into
 * cdsGeraArquivoRECEITA or cdsGeraArquivoDESPESA, keeping only codes found in the code lists, and
 * writeFile turns the result rows into an ImportFile. setBimester must come first, since its dates
 * and BIMESTRE_REF feed the statements, the sixth-bimester choice and the file names.
 */
#include "siops/export/TdmGeraBimestral.h"

#include <iterator>

#include <QLocale>
#include <QScopedValueRollback>

#include "data/BaseDados.h"
#include "data/GeneralRoutines.h"
#include "data/Tdm.h"
#include "data/TrataErro.h"
#include "dataset/ParallelFetch.h"
#include "db/Query.h"
#include "platform/ShutdownRequested.h"
#include "platform/SilentAbort.h"
#include "siops/export/ImportFile.h"
#include "siops/common/Bimester.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/export/BimonthlyImportLine.h"

namespace {

// A new result line for a code: its type, the code and the list row's LINHA, LINHA_NUMERO and TAG.
void appendLine(ClientDataSet &res, ClientDataSet &list, const QString &type, const QString &key)
{
    // Leaves res in insert state; the caller adds the sums and posts. list must already sit on the
    // code's row, which accumulate's Locate on the code list ensures.
    res.Append();
    res.FieldByName(QStringLiteral("TIPO")).setAsString(type);
    for (const char *field : {"LINHA", "LINHA_NUMERO", "TAG"})
        res.FieldByName(QLatin1String(field)).setAsString(list.FieldByName(QLatin1String(field)).AsString());
    res.FieldByName(QStringLiteral("CODIGO")).setAsString(key);
}

// Passed as Valor or Maximo, it becomes no value, so setGauge leaves that part of the gauge as it
// is.
const int kUnchanged = -99; // AtualizaGauge: keep this value as it is

// Used with its trailing space as the status row text, and trimmed in the file name.
const QString kRevenueText = QStringLiteral("Previsão e Execução das Receitas Orçamentárias ");

// currentFilter narrows cdsDespesa; sixthFilter narrows cdsDespesaSEG and cdsRestos in the sixth
// bimester.
struct SubFunctionGroup
{
    const char *currentFilter;
    const char *sixthFilter;
    const char *text;
};

// The sub-function groups 11 to 18, in order; the texts are appended to the fund-source condition.
const SubFunctionGroup kSubFunctionGroups[] = {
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
QStringList sourceConditions(const QString &P)
{
    // P is PARAMETRO_FONTE, "1" or "_"; in LIKE, "_" matches any one character, so any first digit
    // passes. With P "1" the first condition is "(FONTE_RECURSO_STN LIKE '1.001%') AND (TIPO_MSC =
    // 'N') ". Rows of source .001 with TIPO_MSC 'SD' go to the second group instead. The order
    // must match kSourceTexts.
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

// GeraArquivos indexes this by the position in sourceConditions, so both lists must keep eight
// entries in the same order.
const char *const kSourceTexts[] = {
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Recursos Ordinários_Subfunção ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Impostos_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - SUS Federal_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - SUS Estadual_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Convênios_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Op Créditos_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Royalties_Subfunção - ",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Outras Fontes_Subfunção - ",
};

// An invalid variant counts as zero, and the total goes through Arredonda with 2 places before it
// is stored.
double sum(const QVariant &a, const QVariant &b)
{
    return Arredonda(2, (a.isValid() ? a.toDouble() : 0.0) + (b.isValid() ? b.toDouble() : 0.0));
}

// Adds the source row's field into the target's current record. The target must already be in edit
// or insert state, as accumulate arranges before calling this.
void addField(ClientDataSet &target, const char *field, ClientDataSet &source, const char *sourceField)
{
    Field &f = target.FieldByName(QLatin1String(field));
    f.setAsFloat(sum(f.Value(), source.FieldByName(QLatin1String(sourceField)).Value()));
}

} // namespace

// The decimal separator is taken from the system locale once per object. The Receita, Despesa and
// Restos providers use the current year's connection, and the SEG ones use ConexaoSeg, which the
// next year's statements read.
TdmGeraBimestral::TdmGeraBimestral()
    : decimalSeparator(QLocale::system().decimalPoint())
    , readsSideBySide(ParallelFetch::allowed())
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

// Must run before CALCULA_ARQUIVO: the dates bound the statements, and BIMESTRE_REF decides the
// sixth-bimester layout and starts every file name.
void TdmGeraBimestral::setBimester(const Bimester &bimester, int ano)
{
    DATA_INICIAL = bimester.periodStart(ano);
    DATA_FINAL = bimester.periodEnd(ano);
    BIMESTRE_REF = bimester.reference();
}

bool TdmGeraBimestral::sixthBimester() const
{
    // Parsed again on each call; a reference that does not parse counts as not the sixth bimester.
    const std::optional<Bimester> bimester = Bimester::fromText(BIMESTRE_REF);
    return bimester && bimester->isSixth();
}

QString TdmGeraBimestral::ano() const
{
    // Zero-padded to four digits: 2023 gives "2023", 999 gives "0999".
    return QStringLiteral("%1").arg(ANO_EXERCICIO, 4, 10, QLatin1Char('0'));
}

QString TdmGeraBimestral::nextYear() const
{
    return QStringLiteral("%1").arg(ANO_EXERCICIO + 1, 4, 10, QLatin1Char('0'));
}

// ---- the run ----

void TdmGeraBimestral::CALCULA_ARQUIVO()
{
    // m_running is true for the whole run and returns to its earlier value however the run ends,
    // exceptions included.
    const QScopedValueRollback running(m_running, true);
    try {
        AtualizaGauge(RunProgress::Gauge::All, 0, false, kUnchanged);
        AtualizaGauge(RunProgress::Gauge::Part, 0, false, kUnchanged);
        // The overall gauge gets three steps: one at the end of PreparaDados, one after the
        // revenue file and one after all expense files.
        AtualizaGauge(RunProgress::Gauge::All, kUnchanged, false, 3);
        PreparaDados();
        CarregaParametroFonte();
        GeraArquivos();
        // Reached only when every step returned; an AppError or std::exception skips it and is
        // reported through TrataErro.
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
    // The result datasets are rebuilt in this bimester's layout before any statement starts.
    CriaDadosGeracao();
    // Whatever stops the run, no reading outlives this step.
    const SideBySideReads::Scope finish(m_reads);
    startReads();
    AbreReceitas();
    AbreDespesas();
    AtualizaGauge(RunProgress::Gauge::All, 0, true, 0);
}

void TdmGeraBimestral::CriaDadosGeracao()
{
    auto text = [](const char *nome) { return FieldDef::text(QLatin1String(nome), 30); };
    auto value = [](const char *nome) { return FieldDef::of(QLatin1String(nome), FieldType::Float); };

    // Closing and clearing the index before redefining lets CreateDataSet build an empty dataset
    // with the new field list on each run.
    cdsGeraArquivoRECEITA.Close();
    cdsGeraArquivoRECEITA.setIndexFieldNames(QString());
    cdsGeraArquivoRECEITA.FieldDefs() = {text("TIPO"), text("CODIGO"), text("LINHA_NUMERO"), text("LINHA"),
                                         text("TAG"),  value("V0"),    value("V1"),          value("V2"),
                                         value("V3"),  value("V4"),    value("V5"),          value("V6")};
    // V4 and V6 are defined, but accumulate never fills them; the line writer puts zero there.
    if (sixthBimester())
        cdsGeraArquivoRECEITA.FieldDefs().push_back(value("V7"));
    cdsGeraArquivoRECEITA.CreateDataSet();

    cdsGeraArquivoDESPESA.Close();
    cdsGeraArquivoDESPESA.setIndexFieldNames(QString());
    cdsGeraArquivoDESPESA.FieldDefs() = {text("TIPO"), text("CODIGO"), text("LINHA_NUMERO"), text("LINHA"),
                                         text("TAG"),  value("V0"),    value("V1"),          value("V2"),
                                         value("V3"),  value("V4"),    value("V5")};
    // In the sixth bimester each expense line also keeps its source and sub-function, because
    // commitments and next year's appropriation are matched on code, source and sub-function.
    if (sixthBimester()) {
        cdsGeraArquivoDESPESA.FieldDefs().push_back(text("SUBFUNCAO"));
        cdsGeraArquivoDESPESA.FieldDefs().push_back(text("FONTE_RECURSO_STN"));
        cdsGeraArquivoDESPESA.FieldDefs().push_back(value("V6"));
    }
    cdsGeraArquivoDESPESA.CreateDataSet();
}

// Starts the statements of the run side by side, when they read local
// files; each is named after its dataset.
void TdmGeraBimestral::startReads()
{
    m_reads.begin(readsSideBySide, dm->Conexao, dm->ConexaoSeg);
    m_reads.startYear({{cdsReceita.Name(), sqlReceita()}, {cdsDespesa.Name(), sqlDespesa()}});
    // Outside the sixth bimester only the two current-year statements are started.
    if (!sixthBimester())
        return;
    m_reads.startYear({{cdsRestos.Name(), sqlRestos()}});
    m_reads.startNextYear({{cdsReceitaSEG.Name(), sqlReceitaSEG()}, {cdsDespesaSEG.Name(), sqlDespesaSEG()}});
}

void TdmGeraBimestral::open(ClientDataSet &cds, const QString &sql)
{
    // Clears any filter and index left from a previous run, so the new statement's rows arrive
    // whole and unsorted.
    cds.Close();
    cds.setFiltered(false);
    cds.setIndexFieldNames(QString());
    cds.setCommandText(sql);
    m_reads.open(cds);
}

void TdmGeraBimestral::AbreReceitas()
{
    AtualizaGauge(RunProgress::Gauge::Part, 0, false, 2);
    // The code list decides which CODRE values can reach the revenue file.
    SiopsCodeList::loadFromQuadrel(cdsXMLReceita, SiopsCodeList::Revenue2018);
    open(cdsReceita, sqlReceita());
    cdsReceita.setIndexFieldNames(QStringLiteral("CODRE"));
    cdsReceita.First();
    AtualizaGauge(RunProgress::Gauge::Part, 0, true, 0);
    if (sixthBimester()) {
        try {
            open(cdsReceitaSEG, sqlReceitaSEG());
        } catch (const ShutdownRequested &) {
            throw;
        } catch (const SilentAbort &) {
            // The next year's connection gives up without a word; the run must still say why it stopped.
            throw AppError(QStringLiteral("Base de %1 não encontrada!").arg(nextYear()));
        }
        cdsReceitaSEG.setIndexFieldNames(QStringLiteral("CODRE"));
        cdsReceitaSEG.First();
    }
}

void TdmGeraBimestral::AbreDespesas()
{
    // No index is set here; applyFilter puts CODIGO;SUBFUNCAO on each expense set at its first
    // group filter.
    SiopsCodeList::loadFromQuadrel(cdsXMLDespesa, SiopsCodeList::Expense2018);
    open(cdsDespesa, sqlDespesa());
    if (sixthBimester()) {
        open(cdsRestos, sqlRestos());
        open(cdsDespesaSEG, sqlDespesaSEG());
    }
    // Second step of the partial gauge, whose maximum AbreReceitas set to 2.
    AtualizaGauge(RunProgress::Gauge::Part, 0, true, 0);
}

void TdmGeraBimestral::CarregaParametroFonte()
{
    db::Query query(dm->Conexao);
    query.setSql(QStringLiteral("SELECT SIOPS_FONTE FROM CADCLI"));
    query.open();
    // Only the first CADCLI row is read; with no row the setting is empty.
    const QString sourceSetting = query.next() ? query.value(0).toString() : QString();
    query.close();
    // "S" fixes the first character of every source pattern to "1"; anything else, empty included,
    // makes it the LIKE wildcard "_".
    PARAMETRO_FONTE = sourceSetting == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("_");
}

void TdmGeraBimestral::GeraArquivos()
{
    EscreveStatusGeracao(kRevenueText, RunProgress::RowState::InProgress);
    AtualizaGauge(RunProgress::Gauge::Part, 0, false, 1);
    GeraArquivoReceita();
    AtualizaGauge(RunProgress::Gauge::Part, 0, true, 0);
    AtualizaGauge(RunProgress::Gauge::All, 0, true, 0);
    EscreveStatusGeracao(kRevenueText, RunProgress::RowState::Written);

    // Expense types start at 3; revenue lines are of type "1".
    TIPO = 3;
    // Eight partial steps, one per fund-source group.
    AtualizaGauge(RunProgress::Gauge::Part, 0, false, 8);
    const QStringList conditions = sourceConditions(PARAMETRO_FONTE);
    for (int g = 0; g < conditions.size(); ++g) {
        GeraDespesasPorSubfuncao(conditions[g], QString::fromUtf8(kSourceTexts[g]));
        // Raised only between groups, so TIPO runs from 3 to 10 and stays 10 after the loop.
        if (g + 1 < conditions.size())
            ++TIPO;
        AtualizaGauge(RunProgress::Gauge::Part, 0, true, 0);
    }
    AtualizaGauge(RunProgress::Gauge::All, 0, true, 0);
}

// The index goes on before the first filter, so that each new filter sorts only
// the rows it lets through; the filter then changes in place, one pass over the
// rows each time, whatever the number of group pairs.
void TdmGeraBimestral::applyFilter(ClientDataSet &cds, const QString &filter)
{
    const QString indice = QStringLiteral("CODIGO;SUBFUNCAO");
    if (cds.IndexFieldNames() != indice)
        cds.setIndexFieldNames(indice);
    cds.setFilter(filter);
    // Switched on only once; later calls just change the filter text.
    if (!cds.Filtered())
        cds.setFiltered(true);
    cds.First();
}

void TdmGeraBimestral::GeraDespesasPorSubfuncao(const QString &Filtro, const QString &TextoFonte)
{
    // Sub-function groups are numbered 11 to 18, so the expense types run from "3_11" to "10_18".
    TIPO_COMPLEMENTO = 11;
    const int groups = static_cast<int>(std::size(kSubFunctionGroups));
    for (int s = 0; s < groups; ++s) {
        const SubFunctionGroup &group = kSubFunctionGroups[s];
        // With P "1", the first source group and the Administrativas group give
        // "(FONTE_RECURSO_STN LIKE '1.001%') AND (TIPO_MSC = 'N')  AND SUBFUNCAO LIKE '12%' ".
        applyFilter(cdsDespesa, Filtro + QLatin1String(group.currentFilter));
        if (sixthBimester()) {
            applyFilter(cdsDespesaSEG, Filtro + QLatin1String(group.sixthFilter));
            applyFilter(cdsRestos, Filtro + QLatin1String(group.sixthFilter));
        }
        // Each source and sub-function pair builds its own result set and, when it has rows, its
        // own file.
        GeraArquivoDespesa(TextoFonte, QString::fromUtf8(group.text));
        if (s + 1 < groups)
            ++TIPO_COMPLEMENTO;
    }
}

// ---- accumulation ----

void TdmGeraBimestral::accumulate(ClientDataSet &res, const Accumulation &step)
{
    // For each source row, codes missing from the code list are skipped. The formatted code, with
    // source and sub-function when bySourceAndSubFunction is set, finds the result row to add
    // into. A missing row is created through newLine, or the source row is dropped when newLine is
    // empty. Example: two rows of one code with PREV_INICIAL 100 and 50.25 give one line with V0
    // 150.25.
    ClientDataSet &source = step.source;
    // Without source and sub-function, rows of one code that differ in source or sub-function
    // merge into one line.
    const QString keyFields =
        step.bySourceAndSubFunction ? QStringLiteral("CODIGO;FONTE_RECURSO_STN;SUBFUNCAO") : QStringLiteral("CODIGO");
    for (source.First(); !source.Eof(); source.Next()) {
        const QVariant code = source.FieldByName(QLatin1String(step.codeField)).Value();
        // This Locate also positions the list on the code's row, which appendLine reads LINHA,
        // LINHA_NUMERO and TAG from.
        if (!step.list.Locate(QStringLiteral("CODIGO"), code))
            continue;
        const QString key = FormataCodigoArquivo(code.toString());
        QVariantList values{key};
        if (step.bySourceAndSubFunction)
            values << source.FieldByName(QStringLiteral("FONTE_RECURSO_STN")).Value()
                   << source.FieldByName(QStringLiteral("SUBFUNCAO")).Value();
        if (res.Locate(keyFields, values))
            res.Edit();
        else if (step.newLine)
            step.newLine(key);
        else
            continue;
        for (const Sum &s : step.sums)
            addField(res, s.target, source, s.source);
        res.Post();
    }
}

void TdmGeraBimestral::GeraArquivoReceita()
{
    I = 0;
    ClientDataSet &res = cdsGeraArquivoRECEITA;
    // Emptied for each file, so lines from earlier groups never carry over.
    res.EmptyDataSet();
    res.setIndexFieldNames(QStringLiteral("CODIGO"));
    const auto newLine = [&](const QString &key) { appendLine(res, cdsXMLReceita, QStringLiteral("1"), key); };
    accumulate(res, {cdsReceita,
                     "CODRE",
                     cdsXMLReceita,
                     false,
                     newLine,
                     {{"V0", "ORCADA_INICIAL"},
                      {"V1", "ORCADA_ATUAL"},
                      {"V2", "REALIZADO"},
                      {"V3", "DEDUCOES"},
                      {"V5", "FUNDEB"}}});
    // Sixth bimester: the next year's forecast, only for codes this year has.
    if (sixthBimester())
        accumulate(res, {cdsReceitaSEG, "CODRE", cdsXMLReceita, false, {}, {{"V7", "ORCADA_INICIAL"}}});
    writeFile(res, kRevenueText.trimmed(), true);
}

void TdmGeraBimestral::appendExpense(ClientDataSet &source, const QString &key)
{
    ClientDataSet &res = cdsGeraArquivoDESPESA;
    // The type joins the current counters: TIPO 4 and TIPO_COMPLEMENTO 13 give "4_13".
    appendLine(res, cdsXMLDespesa, QStringLiteral("%1_%2").arg(TIPO).arg(TIPO_COMPLEMENTO), key);
    if (sixthBimester()) {
        // Copied from the row that created the line, so the three-key Locate of the commitment and
        // next-year passes can find it. A line created from cdsDespesa takes the source and
        // sub-function of the first row of its code.
        res.FieldByName(QStringLiteral("FONTE_RECURSO_STN"))
            .setValue(source.FieldByName(QStringLiteral("FONTE_RECURSO_STN")).Value());
        res.FieldByName(QStringLiteral("SUBFUNCAO")).setValue(source.FieldByName(QStringLiteral("SUBFUNCAO")).Value());
    }
}

void TdmGeraBimestral::GeraArquivoDespesa(const QString &TextoFonte, const QString &TextoSubfuncao)
{
    I = 0;
    ClientDataSet &res = cdsGeraArquivoDESPESA;
    res.EmptyDataSet();
    res.setIndexFieldNames(QStringLiteral("CODIGO"));
    // Next year's appropriation alone never makes a file; only rows in cdsDespesa or cdsRestos
    // count. A file is still written when none of those rows' codes is in the list, and then it
    // has no lines.
    bool hasData = !cdsDespesa.IsEmpty();
    accumulate(
        res,
        {cdsDespesa,
         "CODIGO",
         cdsXMLDespesa,
         false,
         [&](const QString &key) { appendExpense(cdsDespesa, key); },
         {{"V0", "PREV_INICIAL"}, {"V1", "PREV_ATUAL"}, {"V2", "EMPENHADO"}, {"V3", "LIQUIDADO"}, {"V4", "PAGO"}}});
    if (sixthBimester()) {
        if (!cdsRestos.IsEmpty())
            hasData = true;
        // Unpaid commitments go to the row of the same code, source and
        // sub-function, or to a row of their own; the next year's
        // appropriation only to an existing one.
        accumulate(res, {cdsRestos,
                         "CODIGO",
                         cdsXMLDespesa,
                         true,
                         [&](const QString &key) { appendExpense(cdsRestos, key); },
                         {{"V5", "NPROCESSADO"}}});
        accumulate(res, {cdsDespesaSEG, "CODIGO", cdsXMLDespesa, true, {}, {{"V6", "PREV_INICIAL"}}});
    }
    if (hasData) {
        const QString text = TextoFonte + TextoSubfuncao;
        EscreveStatusGeracao(text, RunProgress::RowState::InProgress);
        writeFile(res, text, false);
        EscreveStatusGeracao(text, RunProgress::RowState::Written);
    }
}

// ---- the file ----

void TdmGeraBimestral::writeFile(ClientDataSet &rows, const QString &text, bool revenue)
{
    // The name joins the output folder text, the bimester reference, the group text and ".IMPT" as
    // they stand. An error before close() leaves no file under that name.
    ImportFile file(CAMINHO_ARQUIVO + BIMESTRE_REF + text + QStringLiteral(".IMPT"));
    // Lines go out in CODIGO order.
    rows.setIndexFieldNames(QStringLiteral("CODIGO"));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        file.writeLine(revenue ? BimonthlyImportLine::revenue(rows, sixthBimester(), decimalSeparator)
                               : BimonthlyImportLine::expense(rows, sixthBimester(), decimalSeparator));
    }
    file.close();
    I = rows.RecordCount();
}

// ---- progress ----

void TdmGeraBimestral::EscreveStatusGeracao(const QString &Texto, RunProgress::RowState Status)
{
    // Without a screen, progress is not shown; the run itself goes on the same way.
    if (!tela)
        return;
    // InProgress opens a new status row; any other state closes the current one.
    if (Status == RunProgress::RowState::InProgress) {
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
    // A step ignores Valor and Maximo.
    if (Incrementa) {
        tela->stepGauge(Gauge);
        return;
    }
    const auto change = [](int value) { return value == kUnchanged ? std::nullopt : std::optional<int>(value); };
    tela->setGauge(Gauge, change(Valor), change(Maximo));
}

// ---- statements ----

QString TdmGeraBimestral::sqlReceita() const
{
    // Revenue per SIOPS account over the bimester, read through RECEITA_NIVEL. DEDUCOES and FUNDEB
    // sum RECEIT.VAREC negated from 1 January to DATA_FINAL, for postings whose FICHADEDUZ record
    // has the same account: DEDUCOES outside revenue codes 95, 97 and 91, FUNDEB within 95 and 97.
    // "(R.EXTRA = 'N') AND " is followed directly by FILTRO_DEDUCAO_UF, so that text must be a
    // whole condition. Accounts whose initial forecast and MES both sum to zero are dropped.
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
    // Next year's initial forecast per account, run on ConexaoSeg with the current period's dates.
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
    // Health spending (FUNCAO starting "10") per company, account, source, sub-function and
    // TIPO_MSC. A null TIPO_MSC reads as 'N', which the first source group's condition requires.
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
    // Unprocessed unpaid commitments at 31 December of the year held in CADCLI.MEXER, for FUNCAO
    // exactly '10'. COALESCE gives 0 instead of null.
    return QStringLiteral("SELECT C.fonte_stn as FONTE_RECURSO_STN, COALESCE(C.TIPO_MSC, 'N') AS TIPO_MSC , "
                          "D.CONTA_SIOPS_2016 AS CODIGO ,C.SUBFUNCAO ,CAST(COALESCE(SUM(A.NPROCESSADO),0) AS DOUBLE "
                          "PRECISION) AS \"NPROCESSADO\" FROM CALCULA_APAGAR('31.12.'||(SELECT MEXER FROM CADCLI)) A "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = A.FICHA INNER "
                          "JOIN TABCATEC AS D ON D.CATEC = A.catec WHERE  C.funcao = '10' ")
           + FILTRO_ENTIDADE + QStringLiteral("group by 1,2,3,4 ") + QStringLiteral("order by 1");
}

QString TdmGeraBimestral::sqlDespesaSEG() const
{
    // Next year's appropriation from 1 to 31 January, read on ConexaoSeg; only PREV_INICIAL is
    // used, as V6.
    return QStringLiteral("SELECT D.EMPRESA, C.CONTA_SIOPS_2016 AS CODIGO, COALESCE(D.TIPO_MSC, 'N') AS TIPO_MSC, "
                          "D.FONTE_STN as FONTE_RECURSO_STN, D.SUBFUNCAO,SUM(A.DOTAC) AS PREV_INICIAL FROM "
                          "DESPESA_NIVEL('01.01.")
           + nextYear() + QStringLiteral("', '31.01.") + nextYear() + QStringLiteral("') AS A ")
           + QStringLiteral("INNER JOIN DESDIS AS D ON D.FICHA = A.FICHA ")
           + QStringLiteral("INNER JOIN TABCATEC AS C ON C.CATEC = A.CATEC ") + QStringLiteral("WHERE (D.EXTRA = 'N') ")
           + QStringLiteral(" AND (D.FUNCAO like '10%') ") + FILTRO_ENTIDADE
           + QStringLiteral("GROUP BY 1, 2, 3, 4, 5 ");
}
