/*
 * Prints the revenue and expense reports. IMPRIMIR checks the next year's database for the sixth
 * bimester, starts the shared reads in m_reads and dispatches on relatorio. Each report first
 * counts codes without relation, then opens its dataset; the after-open handler fills the
 * formatted code and the description from a code list, and print shows the layout from
 * SiopsReportLayouts. In the sixth bimester a copy of the year's rows, cdsAux, takes the unpaid
 * commitments and the next year's amounts by key, is printed and then released. Statements started
 * early in startReads are later taken by name in hasUnrelated and open.
 */
#include "siops/reports/TdmRelatorio.h"

#include <utility>

#include <QHash>
#include <QLocale>

#include "data/BaseDados.h"
#include "data/GeneralRoutines.h"
#include "data/Tdm.h"
#include "dataset/ParallelFetch.h"
#include "db/Query.h"
#include "platform/ShutdownRequested.h"
#include "platform/SilentAbort.h"
#include "report/gui/ImprimeRelatorio.h"
#include "report/Report.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/reports/SiopsReportLayouts.h"
#include "platform/ShortDateFormat.h"

// Set by the constructor. It is cleared when creation throws or when this instance is destroyed
// while still registered.
TdmRelatorio *dmRelatorio = nullptr;

namespace {

// The relation counts of a report read side by side: the year's and the next year's.
const QString kAccounts = QStringLiteral("contas");
// hasUnrelated looks up a started count under these names; when none was started it runs the
// statement itself.
const QString kAccountsSEG = QStringLiteral("contasSEG");

// Each unpaid or next-year row of the sixth bimester finds its row by a search in
// this order; among rows of one key (different entities) the first keeps its place.
const QString kExpenseKey = QStringLiteral("CATEC;FONTE_RECURSO_STN;SUBFUNCAO");

// The values follow the order of kExpenseKey's fields, as Locate pairs them one to one.
QVariantList expenseKeyOf(ClientDataSet &cds)
{
    return QVariantList{cds.FieldByName(QStringLiteral("CATEC")).Value(),
                        cds.FieldByName(QStringLiteral("FONTE_RECURSO_STN")).Value(),
                        cds.FieldByName(QStringLiteral("SUBFUNCAO")).Value()};
}

// The expense records as the fund-source screen shows them. Only FICHA is
// required: the descriptions come from tables that a record may lack a row of.
std::vector<FieldDef> recordFields()
{
    // The third argument true marks FICHA as the one required field.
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

// The year's providers read dm->Conexao and the next year's read dm->ConexaoSeg; whether reads go
// side by side is fixed once, here.
TdmRelatorio::TdmRelatorio()
    : readsSideBySide(ParallelFetch::allowed())
    , dspFichas(dm->Conexao)
    , dspDespesa(dm->Conexao)
    , dspReceita(dm->Conexao)
    , dspRestos(dm->Conexao)
    , dspDespesaSEG(dm->ConexaoSeg)
    , dspReceitaSEG(dm->ConexaoSeg)
{
    // Registered before DataModuleCreate, which may throw; the catch unregisters and passes the
    // exception on.
    dmRelatorio = this;
    cdsXMLReceita.setName(QStringLiteral("cdsXMLReceita"));
    cdsXMLDespesa.setName(QStringLiteral("cdsXMLDespesa"));
    // The names given here are also the names startReads gives its statements, which is how an
    // early read finds its dataset.
    for (auto [cds, dsp, nome] :
         {std::tuple{&cdsDespesa, &dspDespesa, "cdsDespesa"}, std::tuple{&cdsReceita, &dspReceita, "cdsReceita"},
          std::tuple{&cdsRestos, &dspRestos, "cdsRestos"}, std::tuple{&cdsDespesaSEG, &dspDespesaSEG, "cdsDespesaSEG"},
          std::tuple{&cdsReceitaSEG, &dspReceitaSEG, "cdsReceitaSEG"}}) {
        cds->setName(QLatin1String(nome));
        cds->setProvider(dsp);
    }
    // Every open of these datasets fills the codes, including each reopen in a later run.
    cdsDespesa.setAfterOpen([this](ClientDataSet &) { cdsDespesaAfterOpen(); });
    cdsReceita.setAfterOpen([this](ClientDataSet &) { cdsReceitaAfterOpen(); });
    // FICHA is the key for the records' provider.
    dspFichas.setKeyFields(QStringLiteral("FICHA"));
    cdsFichas.setName(QStringLiteral("cdsFichas"));
    cdsFichas.setProvider(&dspFichas);
    cdsFichas.FieldDefs() = recordFields();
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
    // Closes the datasets before the pointer is released.
    DataModuleDestroy();
    if (dmRelatorio == this)
        dmRelatorio = nullptr;
}

// The lists keep the order of their files: a search for the first code that
// begins with a prefix finds the one the file has first.
void TdmRelatorio::DataModuleCreate()
{
    // An empty index leaves each list in file order, so the partial-key Locate in fillCodes finds
    // the file's first match.
    for (auto [list, fileName] : {std::pair{&cdsXMLReceita, SiopsCodeList::Revenue2018},
                                  std::pair{&cdsXMLDespesa, SiopsCodeList::Expense2018}}) {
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

QString TdmRelatorio::nextYear() const
{
    // With ANO_EXERCICIO 2019 this gives "2020", used both in messages and in sqlDespesaSEG's date
    // literals.
    return QString::number(ANO_EXERCICIO + 1);
}

// The beforeShowing hook runs first when set, as it does before a preview.
void TdmRelatorio::warn(const QString &text)
{
    if (beforeShowing)
        beforeShowing();
    MensagemBotoes(text, MsgDlgType::Information, ButtonOk);
}

void TdmRelatorio::IMPRIMIR()
{
    // The start-up test of the next year's database may be old news: the file
    // is looked for again, as the bimonthly generation does.
    const QString nextDatabase = QStringLiteral("Base de ") + nextYear() + QStringLiteral(" não encontrada!");
    // The sixth bimester needs both the start-up flag and a fresh connection test to the next
    // year's database.
    if (sixth() && (!BASE_SEGUINTE_OK || !TestaConexao(YearDatabaseName(ANO_EXERCICIO + 1), QStringLiteral("DS")))) {
        warn(nextDatabase);
        return;
    }
    // Whatever ends the report, no reading outlives it.
    const SideBySideReads::Scope finish(m_reads);
    m_reads.begin(readsSideBySide, dm->Conexao, dm->ConexaoSeg);
    try {
        // Any other value of relatorio prints nothing.
        if (relatorio == QLatin1String("Receita"))
            ImprimeReceita();
        else if (relatorio == QLatin1String("Despesa"))
            ImprimeDespesa();
    } catch (const ShutdownRequested &) {
        throw;
    } catch (const SilentAbort &) {
        // The next year's connection gives up without a word when its file went away meanwhile.
        cdsAux.reset();
        warn(nextDatabase);
    }
}

bool TdmRelatorio::VerificaRelacionamento(const QString &type)
{
    const bool revenue = type == QLatin1String("Receita");
    // The same statement serves both years; only the connection and the read name differ.
    const QString sql = revenue ? sqlRevenueAccounts() : sqlExpenseAccounts();
    const QString text = revenue ? QStringLiteral("Existem Contas de Receita do Ano ")
                                 : QStringLiteral("Existem Contas de Despesa do Ano ");
    // This year is checked first, so a year with unrelated codes stops the report before the next
    // year is counted. The message then reads, for example, "Existem Contas de Despesa do Ano 2020
    // sem Relacionamento! …".
    if (hasUnrelated(dm->Conexao, kAccounts, sql)) {
        warn(text + QString::number(ANO_EXERCICIO)
             + QStringLiteral(" sem Relacionamento! Acesse o Menu Relacionamento das Tabelas!"));
        return false;
    }
    if (sixth() && hasUnrelated(dm->ConexaoSeg, kAccountsSEG, sql)) {
        warn(text + nextYear() + QStringLiteral(" sem Relacionamento! Acesse o Menu Relacionamento das Tabelas!"));
        return false;
    }
    return true;
}

// A count of codes without relation above 0: the reading of that name when it
// was read side by side, or the statement on the connection.
bool TdmRelatorio::hasUnrelated(db::Connection &connection, const QString &readName, const QString &sql)
{
    // take consumes the read, so a second call with the same name would query the connection
    // instead. An empty packet counts as no unrelated codes.
    if (m_reads.has(readName)) {
        const DataPacket count = m_reads.take({readName, sql});
        return !count.rows.empty() && count.rows.front().values.front().toInt() > 0;
    }
    db::Query query(connection);
    query.setSql(sql);
    query.open();
    // No row means no unrelated codes.
    return query.next() && query.value(0).toInt() > 0;
}

void TdmRelatorio::CarregaFiltroFonte()
{
    // The early reading is consumed only once. Its stored error is rethrown here, at the point
    // where a plain reading would have thrown it.
    if (std::exchange(m_filterReadEarly, false)) {
        if (m_filterError)
            std::rethrow_exception(std::exchange(m_filterError, nullptr));
        return;
    }
    db::Query query(dm->Conexao);
    query.setSql(QStringLiteral("SELECT SIOPS_FONTE FROM CADCLI"));
    query.open();
    // Without a CADCLI row the setting is empty, which gives the any-first-digit filter.
    PARAMETRO_FONTE_TOTAL = sourceFilter(query.next() ? query.value(0).toString() : QString());
}

// The result is appended to sqlDespesa's WHERE clause and ends with a space so GROUP BY can
// follow.
QString TdmRelatorio::sourceFilter(const QString &sourceSetting)
{
    const QString condition =
        QStringLiteral("AND (D.FONTE_STN LIKE '1.001%' OR D.FONTE_STN LIKE '1.211%' OR D.FONTE_STN LIKE '1.213%' OR "
                       "D.FONTE_STN LIKE '1.214%' OR D.FONTE_STN LIKE '1.215%' OR D.FONTE_STN LIKE '1.220%' OR "
                       "D.FONTE_STN LIKE '1.230%' OR  D.FONTE_STN LIKE '1.240%' OR D.FONTE_STN LIKE '1.290%') ");
    // "S" keeps the sources of this year's resources (first digit 1); anything else takes any first digit.
    return sourceSetting == QLatin1String("S")
               ? condition
               : QString(condition).replace(QStringLiteral("'1."), QStringLiteral("'_."));
}

// Starts the statements of a report side by side, when they read local files:
// the relation counts and the report's rows, each named after its dataset.
// The expense statement is made from the fund-source setting, which is read
// here ahead of its turn; an error of that reading waits for its turn.
void TdmRelatorio::startReads(bool revenue)
{
    // Cleared on every run so an early reading from a previous run is never taken for this one.
    m_filterReadEarly = false;
    m_filterError = nullptr;
    // With no side-by-side reads nothing starts; each later step then reads on its own connection.
    if (!m_reads.active())
        return;
    const QString accounts = revenue ? sqlRevenueAccounts() : sqlExpenseAccounts();
    std::vector<SideBySideReads::Statement> yearReads{{kAccounts, accounts}};
    std::vector<SideBySideReads::Statement> nextYearReads;
    if (sixth())
        nextYearReads.push_back({kAccountsSEG, accounts});
    if (revenue) {
        yearReads.push_back({cdsReceita.Name(), sqlReceita(sixth()), period()});
        if (sixth())
            nextYearReads.push_back({cdsReceitaSEG.Name(), sqlReceitaSEG()});
    } else {
        try {
            CarregaFiltroFonte();
        } catch (...) {
            m_filterError = std::current_exception();
        }
        m_filterReadEarly = true;
        // sqlDespesa embeds PARAMETRO_FONTE_TOTAL, so its statement starts only once the filter is
        // known; after a failed reading the expense read is left for later.
        if (!m_filterError)
            yearReads.push_back({cdsDespesa.Name(), sqlDespesa(sixth()), period()});
        if (sixth()) {
            yearReads.push_back({cdsRestos.Name(), sqlRestos()});
            nextYearReads.push_back({cdsDespesaSEG.Name(), sqlDespesaSEG()});
        }
    }
    // The year's statements run on Conexao and the next year's on ConexaoSeg, as passed to begin.
    m_reads.startYear(yearReads);
    m_reads.startNextYear(nextYearReads);
}

std::map<QString, QVariant> TdmRelatorio::period() const
{
    // Bound by name to the :DATAINI and :DATAFIM parameters of sqlDespesa and sqlReceita.
    return {{QStringLiteral("DATAINI"), dataIni}, {QStringLiteral("DATAFIM"), dataFim}};
}

void TdmRelatorio::open(ClientDataSet &cds, const QString &sql, const QString &indice)
{
    // Closing first lets the command text, parameters and index change; the reopen also runs the
    // after-open handler again.
    cds.Close();
    cds.setCommandText(sql);
    cds.clearParams();
    for (const auto &[nome, value] : period())
        cds.setParam(nome, value);
    cds.setIndexFieldNames(indice);
    // m_reads gets the rows; startReads named its statements after these datasets.
    m_reads.open(cds);
}

void TdmRelatorio::print(const ReportLayout &layout, ReportPipeline &pipeline, const QString &title)
{
    // The pipeline must outlive the report. ImprimeDespesaSexto and ImprimeReceitaSexto keep
    // theirs on the stack across this call.
    Report report(layout, &pipeline, title);
    // The preview shows the outline and the thumbnails; the house settings do the rest.
    report.settings().outlineVisible = true;
    report.settings().thumbnailsVisible = true;
    // Saved, it is proposed as "Relatório SIOPS - Despesa - 3º Bimestre de 2019".
    report.settings().defaultFileName =
        title + QStringLiteral(" - %1º Bimestre de %2").arg(BIMESTRE).arg(dataFim.year());
    if (beforeShowing)
        beforeShowing();
    ImprimeRelatorio(report);
}

QString TdmRelatorio::RelDespesaPreviewFormCreate() const
{
    // Shared by both reports and shown as the period label of every page header; how the dates
    // read depends on ShortDateFormat.
    const QString period = ShortDateFormat::text(dataIni) + QStringLiteral(" a ") + ShortDateFormat::text(dataFim);
    return (relatorio == QLatin1String("Receita") ? QStringLiteral("Receitas de ") : QStringLiteral("Despesas de "))
           + period;
}

// ---- the fill of the codes ----

// The first list row whose code begins with the row's code gives the formatted
// code and the description. The rows repeat a few codes many times: each is
// looked up once.
void TdmRelatorio::fillCodes(ClientDataSet &cds, const char *code, ClientDataSet &list, const char *formatted,
                             const char *nome)
{
    struct Lookup
    {
        bool found = false;
        QString formatted;
        QString nome;
    };
    // Keyed by the row's code. A miss is cached too, so a code absent from the list is searched
    // only once.
    QHash<QString, Lookup> lookups;
    Field &codeField = cds.FieldByName(QLatin1String(code));
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString value = codeField.AsString();
        // An empty code is no relation: it would find the first row of the list.
        if (value.isEmpty())
            continue;
        auto lookup = lookups.find(value);
        if (lookup == lookups.end()) {
            Lookup entry;
            LocateOptions partial;
            partial.partialKey = true;
            // partialKey finds the first list code beginning with value: in file order, since
            // DataModuleCreate cleared the index.
            if (list.Locate(QStringLiteral("CODIGO"), value, partial)) {
                entry.found = true;
                // The formatted code is the list's full code, which may be longer than the row's.
                entry.formatted = FormataCodigo(list.FieldByName(QStringLiteral("CODIGO")).AsString(), 2017);
                entry.nome = list.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            }
            lookup = lookups.insert(value, entry);
        }
        // Without a match the row keeps the empty values its statement cast for these fields.
        if (!lookup->found)
            continue;
        cds.Edit();
        cds.FieldByName(QLatin1String(formatted)).setAsString(lookup->formatted);
        cds.FieldByName(QLatin1String(nome)).setAsString(lookup->nome);
        cds.Post();
    }
    // Leaves the dataset on its first row for the report that follows.
    cds.First();
}

void TdmRelatorio::cdsDespesaAfterOpen()
{
    fillCodes(cdsDespesa, "CATEC", cdsXMLDespesa, "CATEC_FORMATADO", "NOME_DESPESA_SIOPS");
}

void TdmRelatorio::cdsReceitaAfterOpen()
{
    fillCodes(cdsReceita, "CODRE", cdsXMLReceita, "CODRE_FORMATADO", "NOME_RECEITA");
}

// ---- expense ----

void TdmRelatorio::ImprimeDespesa()
{
    // The reads start before the check, so the rows are being read while the relation counts are
    // examined.
    startReads(false);
    if (!VerificaRelacionamento(QStringLiteral("Despesa")))
        return;
    // Must run before sqlDespesa, which embeds the filter; after an early reading this only
    // consumes it or rethrows its error.
    CarregaFiltroFonte();
    if (sixth()) {
        ImprimeDespesaSexto();
        return;
    }
    // This order is the one the two group levels of the expense layout need.
    open(cdsDespesa, sqlDespesa(false), QStringLiteral("FONTE_RECURSO_STN;SUBFUNCAO;CATEC"));
    print(SiopsReportLayouts::expense(false, {RelDespesaPreviewFormCreate(), &dm->ppCliente, &dm->ppLogo}), ppDespesa,
          QStringLiteral("Relatório SIOPS - Despesa"));
}

void TdmRelatorio::ImprimeDespesaSexto()
{
    // sqlRestos has no parameters, so it bypasses open and its parameter binding.
    cdsRestos.Close();
    cdsRestos.setCommandText(sqlRestos());
    m_reads.open(cdsRestos);
    cdsDespesaSEG.Close();
    cdsDespesaSEG.setCommandText(sqlDespesaSEG());
    m_reads.open(cdsDespesaSEG);
    // Opened last; its after-open fills CATEC_FORMATADO and NOME_DESPESA_SIOPS before the copy is
    // taken.
    open(cdsDespesa, sqlDespesa(true), QStringLiteral("FONTE_RECURSO_STN;SUBFUNCAO;CATEC"));

    cdsAux = std::make_unique<ClientDataSet>();
    cdsAux->setName(QStringLiteral("cdsAux"));
    // The copy carries the filled codes and the zero RESTOS and ORCADA_ANO_SEGUINTE columns of the
    // sixth-bimester statement; cdsDespesa stays as read.
    cdsAux->setData(cdsDespesa.Data());
    cdsAux->setIndexFieldNames(kExpenseKey);
    // Unpaid commitments go first, so rows appended for them can still receive a next-year
    // allotment of their key.
    addUnprocessedCommitments();
    addNextYearAllotment();

    // Back to the group order once every Locate on the key is done.
    cdsAux->setIndexFieldNames(QStringLiteral("FONTE_RECURSO_STN;SUBFUNCAO;CATEC"));
    cdsAux->First();
    // The pipeline lives on the stack until print returns; cdsAux is then released after it.
    DataSetPipeline ppDBAux(*cdsAux, false);
    print(SiopsReportLayouts::expense(true, {RelDespesaPreviewFormCreate(), &dm->ppCliente, &dm->ppLogo}), ppDBAux,
          QStringLiteral("Relatório SIOPS - Despesa"));
    cdsAux.reset();
}

// Valid only while cdsAux exists, between its creation and reset in the sixth-bimester methods.
Field &TdmRelatorio::auxField(const char *nome)
{
    return cdsAux->FieldByName(QLatin1String(nome));
}

void TdmRelatorio::addUnprocessedCommitments()
{
    for (cdsRestos.First(); !cdsRestos.Eof(); cdsRestos.Next()) {
        const double unprocessed = cdsRestos.FieldByName(QStringLiteral("NPROCESSADO")).AsFloat();
        // Every unpaid row is kept: one with no current key gets its own line instead of being
        // dropped.
        if (!cdsAux->Locate(kExpenseKey, expenseKeyOf(cdsRestos))) {
            appendUnprocessedRow(unprocessed);
            continue;
        }
        cdsAux->Edit();
        // Several unpaid rows of one key add up, rounded to two decimals after each sum.
        auxField("RESTOS").setAsFloat(Arredonda(2, auxField("RESTOS").AsFloat() + unprocessed));
        cdsAux->Post();
    }
}

// Unpaid commitments of a key without a current row: a line of their own.
void TdmRelatorio::appendUnprocessedRow(double unprocessed)
{
    const QString catec = cdsRestos.FieldByName(QStringLiteral("CATEC")).AsString();
    cdsAux->Append();
    for (const char *nome : {"CATEC", "FONTE_RECURSO_STN", "NOME_FONTE_STN", "SUBFUNCAO", "NOME_SUBFUNCAO"})
        auxField(nome).setValue(cdsRestos.FieldByName(QLatin1String(nome)).Value());
    auxField("CATEC_FORMATADO").setAsString(FormataCodigo(catec, 2017));
    // An exact Locate here, unlike fillCodes' partial one: a code not in the list leaves the
    // description empty.
    auxField("NOME_DESPESA_SIOPS")
        .setAsString(cdsXMLDespesa.Locate(QStringLiteral("CODIGO"), catec)
                         ? cdsXMLDespesa.FieldByName(QStringLiteral("DESCRICAO")).AsString()
                         : QString());
    // Zero rather than empty amounts keep the group and summary totals summing over these lines.
    for (const char *nome : {"PREV_INICIAL", "PREV_ATUAL", "EMPENHADO", "LIQUIDADO", "PAGO", "ORCADA_ANO_SEGUINTE"})
        auxField(nome).setAsFloat(0.0);
    auxField("RESTOS").setAsFloat(Arredonda(2, unprocessed));
    cdsAux->Post();
}

// The next year's dotation goes only to keys this year has.
void TdmRelatorio::addNextYearAllotment()
{
    for (cdsDespesaSEG.First(); !cdsDespesaSEG.Eof(); cdsDespesaSEG.Next()) {
        if (!cdsAux->Locate(kExpenseKey, expenseKeyOf(cdsDespesaSEG)))
            continue;
        cdsAux->Edit();
        // Several next-year rows of a key, such as rows of different entities, add up.
        auxField("ORCADA_ANO_SEGUINTE")
            .setAsFloat(Arredonda(2, auxField("ORCADA_ANO_SEGUINTE").AsFloat()
                                         + cdsDespesaSEG.FieldByName(QStringLiteral("PREV_INICIAL")).AsFloat()));
        cdsAux->Post();
    }
}

// ---- revenue ----

void TdmRelatorio::ImprimeReceita()
{
    startReads(true);
    if (!VerificaRelacionamento(QStringLiteral("Receita")))
        return;
    if (sixth()) {
        ImprimeReceitaSexto();
        return;
    }
    // The revenue layout has no groups; the rows only need the code order.
    open(cdsReceita, sqlReceita(false), QStringLiteral("Codre"));
    print(SiopsReportLayouts::revenue(false, {RelDespesaPreviewFormCreate(), &dm->ppCliente, &dm->ppLogo}), ppDBReceita,
          QStringLiteral("Relatório SIOPS - Receita"));
}

void TdmRelatorio::ImprimeReceitaSexto()
{
    cdsReceitaSEG.Close();
    cdsReceitaSEG.setCommandText(sqlReceitaSEG());
    // Indexed like cdsAux so both run in the same code order.
    cdsReceitaSEG.setIndexFieldNames(QStringLiteral("CODRE"));
    m_reads.open(cdsReceitaSEG);
    open(cdsReceita, sqlReceita(true), QStringLiteral("Codre"));

    cdsAux = std::make_unique<ClientDataSet>();
    cdsAux->setName(QStringLiteral("cdsAux"));
    cdsAux->setData(cdsReceita.Data());
    cdsAux->setIndexFieldNames(QStringLiteral("CODRE"));
    // Each next-year code matches at most one row, since both statements group by the SIOPS code;
    // codes only the next year has are skipped, and unmatched rows keep a null value.
    for (cdsReceitaSEG.First(); !cdsReceitaSEG.Eof(); cdsReceitaSEG.Next()) {
        if (!cdsAux->Locate(QStringLiteral("CODRE"), cdsReceitaSEG.FieldByName(QStringLiteral("CODRE")).Value()))
            continue;
        cdsAux->Edit();
        cdsAux->FieldByName(QStringLiteral("ORCADA_ANO_SEGUINTE"))
            .setValue(cdsReceitaSEG.FieldByName(QStringLiteral("ORCADA_INICIAL")).Value());
        cdsAux->Post();
    }

    // The sixth form prints in formatted-code order, unlike the CODRE order of the plain report.
    cdsAux->setIndexFieldNames(QStringLiteral("CODRE_FORMATADO"));
    cdsAux->First();
    DataSetPipeline ppDBAux(*cdsAux, false);
    print(SiopsReportLayouts::revenue(true, {RelDespesaPreviewFormCreate(), &dm->ppCliente, &dm->ppLogo}), ppDBAux,
          QStringLiteral("Relatório SIOPS - Receita"));
    cdsAux.reset();
}

// ---- statements ----

QString TdmRelatorio::sqlRevenueAccounts()
{
    // An empty code is no relation either.
    return QStringLiteral(
               "SELECT   COUNT(*) AS TOT_REC FROM RECDIS R INNER JOIN RECTAB ON RECTAB.CODRE=R.CODRE WHERE    "
               "     (R.EXTRA='N') AND ((R.CONTA_SIOPS_2016 IS NULL) OR (R.CONTA_SIOPS_2016 = '')) AND")
           + FILTRO_DEDUCAO_UF;
}

QString TdmRelatorio::sqlExpenseAccounts()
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

QString TdmRelatorio::sqlDespesa(bool sixth) const
{
    // Groups on the first six columns: entity, SIOPS code, fund source and sub-function with their
    // names, so entities of one key stay separate rows. PREV_ATUAL is DOTAC plus ALTDO.
    return QStringLiteral("SELECT   D.empresa,   C.CONTA_SIOPS_2016 AS \"CATEC\",   D.FONTE_STN as "
                          "\"FONTE_RECURSO_STN\",   ft.nome as NOME_FONTE_STN,   D.SUBFUNCAO,   tbs.nome as "
                          "NOME_SUBFUNCAO,   SUM(A.DOTAC) AS \"PREV_INICIAL\",   (SUM(A.DOTAC)+SUM(A.ALTDO)) AS "
                          "\"PREV_ATUAL\",   SUM(A.EMPATUAL) AS \"EMPENHADO\",   SUM(A.LIQATUAL) AS \"LIQUIDADO\",   "
                          "SUM(A.PAGOATUAL) AS \"PAGO\",   ")
           + (sixth ? QStringLiteral("cast(0 as float) as RESTOS,   cast(0 as float) as ORCADA_ANO_SEGUINTE,   ")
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
    // Sums the unprocessed amounts owed at 31.12 of CADCLI's MEXER per fund source, sub-function
    // and SIOPS code, with COALESCE turning an empty sum into 0.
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
    // The date range is built as literals: '01.01.' and '31.01.' each followed by nextYear().
    return QStringLiteral("SELECT D.EMPRESA, C.CONTA_SIOPS_2016 AS CATEC, ft.nome as NOME_FONTE_STN, tbs.nome as "
                          "NOME_SUBFUNCAO, D.FONTE_STN as FONTE_RECURSO_STN, D.SUBFUNCAO,SUM(A.DOTAC) AS PREV_INICIAL "
                          "FROM DESPESA_NIVEL('01.01.")
           + nextYear() + QStringLiteral("', '31.01.") + nextYear() + QStringLiteral("') AS A ")
           + QStringLiteral("INNER JOIN DESDIS AS D ON D.FICHA = A.FICHA ")
           + QStringLiteral("INNER JOIN TABCATEC AS C ON C.CATEC = A.CATEC ")
           + QStringLiteral("LEFT JOIN tabsubfuncao as tbs on tbs.subfuncao = D.subfuncao ")
           + QStringLiteral("left join fonte_stn ft on D.fonte_stn = ft.fonte_stn ")
           + QStringLiteral("WHERE (D.EXTRA = 'N') ") + QStringLiteral(" AND (D.FUNCAO like '10%') ")
           + QStringLiteral(" AND (D.FONTE_STN not like '_.212%') ") + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6 ");
}

QString TdmRelatorio::sqlReceita(bool sixth) const
{
    struct Entries
    {
        const char *condition;
        const char *closing;
    };
    // Each entry adds a subquery totalling RECEIT.varec with the sign turned, for revenue records
    // in its code prefixes whose deducted record carries the row's SIOPS code, under the alias in
    // its closing.
    static const Entries entries[] = {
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
    // The subqueries read from 01.01 of ANO to DTF_R as literals, not the :DATAINI and :DATAFIM
    // parameters.
    for (const Entries &l : entries)
        sql += QStringLiteral(" ") + QStringLiteral("(select sum(receit.varec) * -1 ") + QStringLiteral(" from RECEIT ")
               + QStringLiteral(" inner join RECDIS A on A.FICHA = RECEIT.FICHA ")
               + QStringLiteral(" left join DESPES on DESPES.PKEMP = RECEIT.PKEMP ")
               + QStringLiteral(" left join RECDIS B on B.FICHA = RECEIT.FICHADEDUZ ")
               + QStringLiteral(" where (A.EXTRA = 'N') ") + QString::fromUtf8(l.condition)
               + QStringLiteral("   AND RECEIT.DTLAN >= '") + QStringLiteral("01.01.") + ANO + QStringLiteral("' ")
               + QStringLiteral("   AND RECEIT.DTLAN <= '") + DTF_R + QStringLiteral("' ")
               + QString::fromUtf8(l.closing);
    sql += QStringLiteral(" ");
    if (sixth)
        sql += QStringLiteral(" cast (null as FLOAT) as ORCADA_ANO_SEGUINTE ,  ");
    // HAVING drops codes with neither an initial forecast nor an amount in MES.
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
    const QString format = QStringLiteral("dd.MM.yyyy");
    // Literal dates instead of parameters; the statement runs on the next year's connection with
    // this period's dates.
    return QStringLiteral("SELECT    R.conta_siops_2016 AS CODRE,    SUM(A.ORCADA_INICIAL) AS \"ORCADA_INICIAL\"   "
                          "FROM RECEITA_NIVEL('")
           + dataIni.toString(format) + QStringLiteral("','") + dataFim.toString(format) + QStringLiteral("') A ")
           + QStringLiteral(" INNER JOIN RECDIS R ON R.FICHA = A.FICHA ") + QStringLiteral(" WHERE ")
           + QStringLiteral("     (R.EXTRA = 'N') AND ") + FILTRO_DEDUCAO_UF
           + QStringLiteral(" GROUP BY R.conta_siops_2016 ")
           + QStringLiteral("HAVING (SUM(A.ORCADA_INICIAL) <> 0 or (SUM(A.MES) <> 0)) ") + QStringLiteral("ORDER BY 1");
}
