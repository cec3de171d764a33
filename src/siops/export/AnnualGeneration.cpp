/*
 * Generates the annual SIOPS import files for revenue, expense, and expense by sub-function.
 * runSections starts the statements of every chosen section side by side, then runs each section
 * in turn. For each one, runSection loads its code list from the Quadrel into QrAux1, creates its
 * work dataset and runs its two passes in passesOf order. The first pass opens this year's data
 * and adds work rows for the listed codes it finds; the second opens next year's data and fills
 * the budget columns. A section with rows is written by writeImportFile. QrAux1, the work datasets
 * and m_reads are shared by every step.
 */
#include "siops/export/AnnualGeneration.h"

#include <algorithm>

#include <QDate>

#include "data/GeneralRoutines.h"
#include "data/Tdm.h"
#include "dataset/ParallelFetch.h"
#include "platform/ConversionError.h"
#include "platform/FileError.h"
#include "platform/MessageService.h"
#include "platform/ShutdownRequested.h"
#include "platform/SilentAbort.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/export/AnnualWorkFile.h"
#include "siops/export/ImportFile.h"

namespace {

// The given field of the current row, as text.
QString fieldText(ClientDataSet &rows, const char *field)
{
    return rows.FieldByName(QLatin1String(field)).AsString();
}

} // namespace

AnnualGeneration::AnnualGeneration()
    : readsSideBySide(ParallelFetch::allowed())
{
    QrAux1.setName(QStringLiteral("QrAux1"));
    cdsGERAR_REC.setName(QStringLiteral("cdsGERAR_REC"));
    cdsGERAR_DES.setName(QStringLiteral("cdsGERAR_DES"));
    cdsGERAR_DES_SUB.setName(QStringLiteral("cdsGERAR_DES_SUB"));
}

AnnualGeneration::~AnnualGeneration()
{
    AnnualWorkFile::close(cdsGERAR_DES);
}

// Any kind other than Revenue or Expense gets the sub-function list. The switch breaks into the
// final return, so every path returns a value.
QString AnnualGeneration::codeListFile(AnnualFileKind kind)
{
    switch (kind) {
    case AnnualFileKind::Revenue:
        return SiopsCodeList::Revenue2016;
    case AnnualFileKind::Expense:
        return SiopsCodeList::Expense2016;
    case AnnualFileKind::SubFunction:
        break;
    }
    return SiopsCodeList::ExpenseSubFunction2016;
}

ClientDataSet &AnnualGeneration::workOf(AnnualFileKind kind)
{
    switch (kind) {
    case AnnualFileKind::Revenue:
        return cdsGERAR_REC;
    case AnnualFileKind::Expense:
        return cdsGERAR_DES;
    case AnnualFileKind::SubFunction:
        break;
    }
    return cdsGERAR_DES_SUB;
}

void AnnualGeneration::CRIA_XML_RECEITA()
{
    AnnualWorkFile::create(cdsGERAR_REC, AnnualFileKind::Revenue);
}

void AnnualGeneration::CRIA_XML_DESPESA()
{
    AnnualWorkFile::create(cdsGERAR_DES, AnnualFileKind::Expense);
}

void AnnualGeneration::CRIA_XML_DESPESA_SUB()
{
    AnnualWorkFile::create(cdsGERAR_DES_SUB, AnnualFileKind::SubFunction);
}

// With EMPRESA set to 7 this gives " EMPRESA = 7 ". With no entity it gives an empty filter, and
// openPassData also turns filtering off.
QString AnnualGeneration::entityFilter() const
{
    return EMPRESA ? QStringLiteral(" EMPRESA = ") + QString::number(*EMPRESA) + QLatin1Char(' ') : QString();
}

// ---- sections ----

const std::vector<AnnualGeneration::Pass> &AnnualGeneration::passesOf(AnnualFileKind kind)
{
    // Each Pass holds these fields in order: its number for passSql, the status prefix, whether it
    // reads the next year, the Tdm dataset it opens, the column matched against the list's CODIGO,
    // and the pairs of work field and source field it copies. The first pass of each section reads
    // the year; the second reads the next year.
    static const std::vector<Pass> revenue{
        {1,
         "Receita da Administração Direta - Exercicio ",
         false,
         &Tdm::cdsRECEITAS,
         "CODRE",
         {{"VALOR1", "ORCADA_INICIAL_ANTERIOR"}, {"VALOR2", "REALIZADO_ANTERIOR"}}},
        {2,
         "Receita da Administração Direta - Exercicio ",
         true,
         &Tdm::cdsRECEITAS_SEG,
         "CODRE",
         {{"VALOR3", "ORCADA_INICIAL_ATUAL"}}},
    };
    static const std::vector<Pass> expense{
        {3,
         "Despeas da Administração Direta - Exercicio ",
         false,
         &Tdm::cdsDESPESA,
         "CATEC",
         {{"VALOR1", "PREV_ATUAL"}, {"VALOR2", "EMPENHADO"}, {"VALOR3", "LIQUIDADO"}, {"VALOR4", "PAGO"}}},
        {4,
         "Despeas da Administração Direta - Exercicio ",
         true,
         &Tdm::cdsDESPESA_SEG,
         "CATEC",
         {{"VALOR5", "DOTACAO"}}},
    };
    static const std::vector<Pass> subfuncao{
        {5,
         "Despeas da Administração Direta - Por SubFunção - Exercicio ",
         false,
         &Tdm::cdsSUB,
         "SUBFUNCAO",
         {{"VALOR1", "PREV_ATUAL"}, {"VALOR2", "EMPENHADO"}, {"VALOR3", "LIQUIDADO"}, {"VALOR4", "PAGO"}}},
        {6,
         "Despeas da Administração Direta - Por SubFunção - Exercicio ",
         true,
         &Tdm::cdsSUB_SEG,
         "SUBFUNCAO",
         {{"VALOR5", "DOTACAO"}}},
    };
    switch (kind) {
    case AnnualFileKind::Revenue:
        return revenue;
    case AnnualFileKind::Expense:
        return expense;
    case AnnualFileKind::SubFunction:
        break;
    }
    return subfuncao;
}

bool AnnualGeneration::runSections(const std::vector<AnnualFileKind> &kinds)
{
    // Whatever stops the run, no reading outlives it.
    const SideBySideReads::Scope end(m_reads);
    startReads(kinds);
    for (AnnualFileKind kind : kinds)
        if (!runSection(kind))
            return false;
    return true;
}

// Starts the statements of every pass of the sections side by side, when they
// read local files; each is named after the dataset its pass opens. A year
// that is no number is left to the first pass to tell.
void AnnualGeneration::startReads(const std::vector<AnnualFileKind> &kinds)
{
    // begin runs even when ano is no number; no statement is started then, and the first pass's
    // StrToInt raises the error.
    m_reads.begin(readsSideBySide, dm->Conexao, dm->ConexaoSeg);
    int year = 0;
    try {
        year = StrToInt(ano);
    } catch (const ConversionError &) {
        return; // the first pass tells it
    }
    std::vector<SideBySideReads::Statement> thisYear;
    std::vector<SideBySideReads::Statement> nextYear;
    for (AnnualFileKind kind : kinds)
        for (const Pass &pass : passesOf(kind))
            (pass.nextYear ? nextYear : thisYear)
                .push_back({(dm->*pass.dataSet).Name(), passSql(pass.number, EMPRESA.has_value()),
                            period(year + (pass.nextYear ? 1 : 0))});
    m_reads.startYear(thisYear);
    m_reads.startNextYear(nextYear);
}

std::map<QString, QVariant> AnnualGeneration::period(int year)
{
    // The DATAINI and DATAFIM parameters span the whole calendar year as dates.
    return {{QStringLiteral("DATAINI"), QDate(year, 1, 1)}, {QStringLiteral("DATAFIM"), QDate(year, 12, 31)}};
}

bool AnnualGeneration::runSection(AnnualFileKind kind)
{
    const QString list = codeListFile(kind);
    // A missing list stops the whole run after the message. The false return also keeps
    // runSections from starting the sections that follow.
    if (!SiopsCodeList::existsInQuadrel(list)) {
        showAttention(QStringLiteral("Arquivo de Parametro Não Encontrado!\r"
                                     "Faça uma Atualização do Módulo \"Arquivos Auxiliares (Quadrel)\""));
        return false;
    }
    // The query is closed and its statement cleared before the list is loaded into it.
    QrAux1.Close();
    QrAux1.setCommandText(QString());
    SiopsCodeList::loadFromQuadrel(QrAux1, list, SiopsListLayout::Older);
    // The revenue list is read in code order, the expense lists as the file has them.
    if (kind != AnnualFileKind::Revenue)
        QrAux1.setIndexFieldNames(QString());
    QrAux1.First();
    // An empty list counts as success: no work file is created and no import file is written.
    if (QrAux1.IsEmpty())
        return true;

    // The part gauge's maximum becomes the number of list rows. The null position leaves the
    // gauge's current position to tela.
    if (tela)
        tela->setGauge(RunProgress::Gauge::Part, std::nullopt, QrAux1.RecordCount());
    switch (kind) {
    case AnnualFileKind::Revenue:
        CRIA_XML_RECEITA();
        break;
    case AnnualFileKind::Expense:
        CRIA_XML_DESPESA();
        break;
    case AnnualFileKind::SubFunction:
        CRIA_XML_DESPESA_SUB();
        break;
    }
    ClientDataSet &work = workOf(kind);
    // takeYear and takeNextYear find a code's existing row through this CODIGO index.
    work.setIndexFieldNames(QStringLiteral("CODIGO"));
    for (const Pass &pass : passesOf(kind))
        if (!runPass(pass, kind))
            return false;
    // Written only from this run's passes: what an earlier run left in the dataset never reaches a file.
    return work.IsEmpty() || writeImportFile(kind);
}

// A file that cannot be made (no such folder, no permission, an earlier file
// that cannot be deleted) raises its reason, for the application's handler; a
// line that cannot be written, most often because the collector holds the
// file open, gets the warning about the collector.
bool AnnualGeneration::writeImportFile(AnnualFileKind kind)
{
    // The file name depends on the kind, CAMINHO, IBGE and infix.
    ImportFile file(AnnualImportFile::name(kind, CAMINHO, IBGE, infix));
    try {
        AnnualImportFile::write(workOf(kind), kind, file, ano, locale);
    } catch (const FileError &) {
        MensagemBotoes(QStringLiteral("Não foi possivel inserir registro no arquivo de importação \"SIOPS\".\r"
                                      "Se o aplicativo do \"SIOPS\" estiver em execução feche-o e tente novamente!"),
                       MsgDlgType::Warning, ButtonOk);
        return false;
    }
    return true;
}

// ---- passes ----

bool AnnualGeneration::runPass(const Pass &pass, AnnualFileKind kind)
{
    // With ano "2023", a next-year pass uses 2024 and its status reads "…Exercicio 2024". A
    // this-year pass shows ano just as it was typed.
    const int year = StrToInt(ano) + (pass.nextYear ? 1 : 0);
    const QString status = QString::fromUtf8(pass.status) + (pass.nextYear ? QString::number(year) : ano);
    // InProgress starts the pass's row in the status list. The row is finished once the pass ends.
    ESCREVE_ESTATUS(status, RunProgress::RowState::InProgress, 0, 0);
    RunProgress::RowState state = RunProgress::RowState::Written;
    if (tela) {
        tela->setStatusText(status);
        tela->setGauge(RunProgress::Gauge::Part, 0, std::nullopt);
    }

    // This fails only when the next year's database is missing. The row keeps its in-progress
    // state, and the false return ends the section and the run.
    if (!openPassData(pass, year))
        return false;
    ClientDataSet &data = dm->*pass.dataSet;
    int count = 0;
    int done = 0;
    const int rows = QrAux1.RecordCount();
    // Every list row is visited. A code that is missing from the year's data adds nothing, but it
    // still advances the gauge.
    for (QrAux1.First(); !QrAux1.Eof(); QrAux1.Next()) {
        if (data.Locate(QLatin1String(pass.matchColumn), QrAux1.FieldByName(QStringLiteral("CODIGO")).Value())) {
            if (!pass.nextYear) {
                // In a year pass, count counts the rows added; an expense code already in the work
                // dataset is not counted. In a next-year pass, every code found is counted.
                if (takeYear(pass, kind, data))
                    ++count;
            } else {
                takeNextYear(pass, kind, data);
                ++count;
            }
        }
        showRowsDone(++done, rows);
    }

    ClientDataSet &work = workOf(kind);
    // Saved after each pass, so the second pass's save also holds the rows the first pass left.
    AnnualWorkFile::save(work, kind);
    // A work dataset still empty after the pass marks the row NoData. ESCREVE_ESTATUS then shows
    // no counts for it.
    if (work.IsEmpty())
        state = RunProgress::RowState::NoData;
    if (tela)
        tela->stepGauge(RunProgress::Gauge::All);
    ESCREVE_ESTATUS(status, state, count, 0);
    if (tela)
        tela->letScreenRepaint();
    return true;
}

bool AnnualGeneration::openPassData(const Pass &pass, int year)
{
    ClientDataSet &data = dm->*pass.dataSet;
    // The dataset is closed and unindexed before it gets its new statement, parameters and filter.
    // The match index is set only after the open succeeds.
    data.Close();
    data.setIndexFieldNames(QString());
    data.setCommandText(passSql(pass.number, EMPRESA.has_value()));
    for (const auto &[name, value] : period(year))
        data.setParam(name, value);
    data.setFilter(entityFilter());
    data.setFiltered(EMPRESA.has_value());
    try {
        m_reads.open(data);
    } catch (const ShutdownRequested &) {
        throw;
    } catch (const SilentAbort &) {
        if (!pass.nextYear)
            throw;
        // The next year's connection gives up without a word; the run says why it
        // stops, and the pass's row keeps its gear.
        showAttention(QStringLiteral("Base de %1 não encontrada!").arg(year));
        return false;
    }
    // Every list code is looked up in it: by the index, not row by row.
    data.setIndexFieldNames(QLatin1String(pass.matchColumn));
    // Positioned on the first row once the dataset is open and indexed.
    data.First();
    return true;
}

// A list code the year has: a work row of its own. An expense code the list
// repeats keeps the row of its first occurrence.
bool AnnualGeneration::takeYear(const Pass &pass, AnnualFileKind kind, ClientDataSet &data)
{
    ClientDataSet &work = workOf(kind);
    const QString code = fieldText(QrAux1, "CODIGO");
    // Only expense codes are checked for repeats. Revenue and sub-function codes get one row per
    // list occurrence. The false return keeps a skipped repeat out of the pass's count.
    if (kind == AnnualFileKind::Expense && work.Locate(QStringLiteral("CODIGO"), code))
        return false;
    appendFromList(work, kind, code);
    for (const Copy &c : pass.copies)
        copy(work, kind, c, data);
    work.Post();
    return true;
}

// The next year's budget of a list code: into the code's work row, or a row of its own.
void AnnualGeneration::takeNextYear(const Pass &pass, AnnualFileKind kind, ClientDataSet &data)
{
    ClientDataSet &work = workOf(kind);
    const QString code = fieldText(QrAux1, "CODIGO");
    // A code found by pass one is edited in place. Otherwise a new row is appended, holding only
    // the next-year columns besides the list fields.
    if (work.Locate(QStringLiteral("CODIGO"), code))
        work.Edit();
    else
        appendFromList(work, kind, code);
    for (const Copy &c : pass.copies)
        copy(work, kind, c, data);
    work.Post();
}

void AnnualGeneration::appendFromList(ClientDataSet &work, AnnualFileKind kind, const QString &code)
{
    work.Append();
    work.FieldByName(QStringLiteral("TIPO")).setAsString(fieldText(QrAux1, "TIPO"));
    work.FieldByName(QStringLiteral("CODIGO")).setAsString(code);
    if (kind == AnnualFileKind::Expense)
        work.FieldByName(QStringLiteral("CATEC")).setAsString(code.left(9));
    work.FieldByName(QStringLiteral("CHAVE")).setAsString(fieldText(QrAux1, "CHAVE"));
    work.FieldByName(QStringLiteral("TAG")).setAsString(fieldText(QrAux1, "TAG"));
}

// Expense amounts are kept rounded to cents; revenue amounts as the database gives them.
void AnnualGeneration::copy(ClientDataSet &work, AnnualFileKind kind, const Copy &what, ClientDataSet &data)
{
    QVariant value = data.FieldByName(QLatin1String(what.source)).Value();
    // A null or invalid value is copied as it stands. Any other expense or sub-function value is
    // passed through Arredonda with 2 decimals before it is stored.
    if (kind != AnnualFileKind::Revenue && value.isValid() && !value.isNull())
        value = Arredonda(2, value.toDouble());
    work.FieldByName(QLatin1String(what.work)).setValue(value);
}

// The part gauge follows the list rows; it is drawn again only when its percentage changes.
void AnnualGeneration::showRowsDone(int done, int rows)
{
    if (!tela)
        return;
    // Forced to at least 1, so an empty list never divides by zero.
    rows = std::max(1, rows);
    // With 300 rows, done 2 gives 0% both before and after, so nothing is drawn. Done 3 gives 1%
    // against 0% before, so the gauge is redrawn. The last row is always drawn.
    if (done >= rows || done * 100 / rows != (done - 1) * 100 / rows)
        tela->setGauge(RunProgress::Gauge::Part, done, std::nullopt);
}

// ---- status list ----

void AnnualGeneration::ESCREVE_ESTATUS(const QString &ARQ, RunProgress::RowState CONDICAO, int QuantasLin, int Erros)
{
    // Without tela, no status is kept at all.
    if (!tela)
        return;
    switch (CONDICAO) {
    case RunProgress::RowState::InProgress:
        tela->beginRow(ARQ);
        tela->letScreenRepaint();
        tela->focusRows();
        return;
    case RunProgress::RowState::NoData:
        tela->markRow(CONDICAO);
        return;
    // Any other state closes the row with the line and error counts.
    default:
        tela->endRow(CONDICAO, RunProgress::Counts{QuantasLin, Erros});
        return;
    }
}

// ---- statements ----

QString AnnualGeneration::revenueCountSql(const QString &year)
{
    // Counts the non-extra revenue lines that have a CONTA_SIOPS, over the year. The year is
    // spliced into the literal dates as dd.mm.yyyy text.
    return QStringLiteral("SELECT   COUNT(R.CONTA_SIOPS) AS TOT  FROM RECEITA_NIVEL('01.01.") + year
           + QStringLiteral("','31.12.") + year + QStringLiteral("') A ")
           + QStringLiteral(" INNER JOIN RECDIS R ON R.FICHA = A.FICHA ") + QStringLiteral(" WHERE ")
           + QStringLiteral("     (R.EXTRA = 'N') ") + QStringLiteral(" AND (NOT R.CONTA_SIOPS IS NULL)");
}

QString AnnualGeneration::expenseCountSql()
{
    // Counts the TABCATEC categories with a CONTA_SIOPS that have a non-extra detail row whose
    // FUNCAO starts with 10. That row is searched for in DESDIS directly, or through DESPES.
    return QStringLiteral(
        "SELECT   COUNT(T.CONTA_SIOPS) AS TOT FROM TABCATEC AS T WHERE     (      (EXISTS (SELECT Z.CATEC FROM "
        "DESDIS Z WHERE                                               (Z.CATEC = T.CATEC)                        "
        "                   AND (NOT Z.EXTRA = 'S')                                           AND (Z.FUNCAO LIKE "
        "'10%')))      or      (EXISTS (SELECT Z.CATEC FROM DESPES Z                              INNER JOIN "
        "DESDIS D ON D.FICHA = Z.FICHA                                            WHERE                          "
        "                     (Z.CATEC = T.CATEC)                                           AND (NOT D.EXTRA = "
        "'S')                                           AND (D.FUNCAO LIKE '10%')))      ) AND (NOT "
        "T.CONTA_SIOPS IS NULL)");
}

namespace {

// Pass 1: the initial budget and the collection of the year, deductions included.
QString revenuePriorYearSql(bool perEntity)
{
    // The per-entity form returns each row's real EMPRESA, so the entity filter can select rows;
    // the other form puts 0 in every row. The UNION adds each CONTA_SIOPS's deductions with their
    // signs reversed. Its rows also match on CODRE, because a UNION takes its column names from
    // the first SELECT. HAVING drops revenue groups whose budget and collection are both zero.
    return perEntity
               ? QStringLiteral(
                   "SELECT    R.EMPRESA,    R.CONTA_SIOPS AS CODRE,    SUM(A.ORCADA_INICIAL) AS ORCADA_INICIAL_ANTERIOR,    "
                   "SUM(A.MES) AS REALIZADO_ANTERIOR  FROM RECEITA_NIVEL(:DATAINI,:DATAFIM) A  INNER JOIN RECDIS R ON "
                   "R.FICHA = A.FICHA  WHERE      (R.EXTRA = 'N')  AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') GROUP BY "
                   "R.EMPRESA, R.CONTA_SIOPS HAVING (SUM(A.ORCADA_INICIAL) <> 0 or (SUM(A.MES) <> 0)) UNION SELECT    "
                   "(SELECT FIRST 1 X.EMPRESA FROM RECORC_DEDUCOES Z                              INNER JOIN RECDIS X ON "
                   "X.FICHA = Z.FICHA                              WHERE Z.CONTA_SIOPS = A.CONTA_SIOPS) AS EMPRESANOME,    "
                   "A.CONTA_SIOPS,    (SUM(A.VALOR)*-1) AS ORCADA_INICIAL_ANTERIOR,    ((SELECT COALESCE(SUM(Z.VAREC),0) "
                   "FROM RECEIT Z                                     INNER JOIN RECORC_DEDUCOES W ON W.FICHA= Z.FICHADEDUZ "
                   "                                    WHERE W.CONTA_SIOPS = A.CONTA_SIOPS                                 "
                   "      AND Z.DTLAN >=:DATAINI AND Z.DTLAN<=:DATAFIM)*-1) AS REALIZADO FROM RECORC_DEDUCOES A GROUP BY "
                   "A.CONTA_SIOPS")
               : QStringLiteral(
                   "SELECT    CAST('0' AS INTEGER) AS EMPRESA,    R.CONTA_SIOPS AS CODRE,    SUM(A.ORCADA_INICIAL) AS "
                   "ORCADA_INICIAL_ANTERIOR,    SUM(A.MES) AS REALIZADO_ANTERIOR  FROM RECEITA_NIVEL(:DATAINI,:DATAFIM) A  "
                   "INNER JOIN RECDIS R ON R.FICHA = A.FICHA  WHERE      (R.EXTRA = 'N')  AND (SUBSTRING(R.CODRE FROM 1 FOR "
                   "4) <> '9510') GROUP BY R.CONTA_SIOPS HAVING (SUM(A.ORCADA_INICIAL) <> 0 or (SUM(A.MES) <> 0)) UNION "
                   "SELECT    CAST('0' AS INTEGER) AS EMPRESA,    A.CONTA_SIOPS,    (SUM(A.VALOR)*-1) AS "
                   "ORCADA_INICIAL_ANTERIOR,    ((SELECT COALESCE(SUM(Z.VAREC),0) FROM RECEIT Z                             "
                   "        INNER JOIN RECORC_DEDUCOES W ON W.FICHA= Z.FICHADEDUZ                                     WHERE "
                   "W.CONTA_SIOPS = A.CONTA_SIOPS                                       AND Z.DTLAN >=:DATAINI AND "
                   "Z.DTLAN<=:DATAFIM)*-1) AS REALIZADO FROM RECORC_DEDUCOES A GROUP BY A.CONTA_SIOPS");
}

// Pass 2: the initial budget as it stands in the next year's database.
QString revenueNextYearSql(bool perEntity)
{
    // The same two shapes as pass 1, for the initial budget only. HAVING drops groups with a zero
    // budget, and the deductions are again negated under the first SELECT's column names.
    return perEntity
               ? QStringLiteral(
                   "SELECT    R.EMPRESA,    R.CONTA_SIOPS AS CODRE,    SUM(A.ORCADA_INICIAL) AS ORCADA_INICIAL_ATUAL  FROM "
                   "RECEITA_NIVEL(:DATAINI,:DATAFIM) A  INNER JOIN RECDIS R ON R.FICHA = A.FICHA  WHERE      (R.EXTRA = "
                   "'N')  AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') GROUP BY R.EMPRESA, R.CONTA_SIOPS HAVING "
                   "(SUM(A.ORCADA_INICIAL) <> 0) UNION SELECT    (SELECT FIRST 1 X.EMPRESA FROM RECORC_DEDUCOES Z           "
                   "                   INNER JOIN RECDIS X ON X.FICHA = Z.FICHA                              WHERE "
                   "Z.CONTA_SIOPS = A.CONTA_SIOPS) AS EMPRESANOME,    A.CONTA_SIOPS,    (SUM(A.VALOR)*-1) AS "
                   "ORCADA_INICIAL_ATUAL FROM RECORC_DEDUCOES A GROUP BY A.CONTA_SIOPS")
               : QStringLiteral(
                   "SELECT    CAST('0' AS INTEGER) AS EMPRESA,    R.CONTA_SIOPS AS CODRE,    SUM(A.ORCADA_INICIAL) AS "
                   "ORCADA_INICIAL_ATUAL  FROM RECEITA_NIVEL(:DATAINI,:DATAFIM) A  INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                   " WHERE      (R.EXTRA = 'N')  AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') GROUP BY R.CONTA_SIOPS "
                   "HAVING (SUM(A.ORCADA_INICIAL) <> 0) UNION SELECT    CAST('0' AS INTEGER) AS EMPRESA,    A.CONTA_SIOPS,  "
                   "  (SUM(A.VALOR)*-1) AS ORCADA_INICIAL_ATUAL FROM RECORC_DEDUCOES A GROUP BY A.CONTA_SIOPS");
}

// Pass 3: the updated allotment, committed, liquidated and paid per expense category.
QString expenseExecutionSql(bool perEntity)
{
    // GROUP BY 1,2 groups by the first two columns. In the form without an entity, the first
    // column is the constant 0, so the rows are grouped by CONTA_SIOPS alone.
    return perEntity
               ? QStringLiteral(
                   "SELECT   D.EMPRESA,   C.CONTA_SIOPS AS CATEC,   SUM((A.DOTAC)+(A.ALTDO)) AS PREV_ATUAL,   "
                   "SUM(A.EMPATUAL) AS EMPENHADO,   SUM(A.LIQATUAL) AS LIQUIDADO,   SUM(A.PAGOATUAL) AS PAGO from "
                   "DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA INNER JOIN TABCATEC AS "
                   "C ON C.CATEC = A.CATEC WHERE         (D.EXTRA = 'N') AND (D.FUNCAO LIKE '10%') GROUP BY 1,2")
               : QStringLiteral(
                   "SELECT   CAST('0' AS INTEGER) AS EMPRESA,   C.CONTA_SIOPS AS CATEC,   SUM((A.DOTAC)+(A.ALTDO)) AS "
                   "PREV_ATUAL,   SUM(A.EMPATUAL) AS EMPENHADO,   SUM(A.LIQATUAL) AS LIQUIDADO,   SUM(A.PAGOATUAL) AS PAGO "
                   "from DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA INNER JOIN "
                   "TABCATEC AS C ON C.CATEC = A.CATEC WHERE         (D.EXTRA = 'N') AND (D.FUNCAO LIKE '10%') GROUP BY 1,2");
}

// Pass 4: the initial allotment per expense category, from the next year's database.
QString expenseAllotmentSql(bool perEntity)
{
    return perEntity
               ? QStringLiteral(
                   "SELECT   D.EMPRESA,   C.CONTA_SIOPS AS CATEC,   SUM(A.DOTAC) AS DOTACAO from "
                   "DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA INNER JOIN TABCATEC AS "
                   "C ON C.CATEC = A.CATEC WHERE     (NOT D.EXTRA = 'S') AND (D.FUNCAO LIKE '10%') GROUP BY 1,2")
               : QStringLiteral(
                   "SELECT   CAST('0' AS INTEGER) AS EMPRESA,   C.CONTA_SIOPS AS CATEC,   SUM(A.DOTAC) AS DOTACAO from "
                   "DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA INNER JOIN TABCATEC AS "
                   "C ON C.CATEC = A.CATEC WHERE     (NOT D.EXTRA = 'S') AND (D.FUNCAO LIKE '10%') GROUP BY 1,2");
}

// Pass 5: the updated allotment, committed, liquidated and paid per sub-function.
QString subFunctionExecutionSql(bool perEntity)
{
    return perEntity
               ? QStringLiteral(
                   "SELECT   D.EMPRESA,   D.SUBFUNCAO,   SUM((A.DOTAC)+(A.ALTDO)) AS PREV_ATUAL,   SUM(A.EMPATUAL) AS "
                   "EMPENHADO,   SUM(A.LIQATUAL) AS LIQUIDADO,   SUM(A.PAGOATUAL) AS PAGO from "
                   "DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA WHERE     (NOT D.EXTRA "
                   "= 'S') AND (D.FUNCAO LIKE '10%') GROUP BY 1,2")
               : QStringLiteral(
                   "SELECT   CAST('0' AS INTEGER) AS EMPRESA,   D.SUBFUNCAO,   SUM((A.DOTAC)+(A.ALTDO)) AS PREV_ATUAL,   "
                   "SUM(A.EMPATUAL) AS EMPENHADO,   SUM(A.LIQATUAL) AS LIQUIDADO,   SUM(A.PAGOATUAL) AS PAGO from "
                   "DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA WHERE     (NOT D.EXTRA "
                   "= 'S') AND (D.FUNCAO LIKE '10%') GROUP BY 1,2");
}

// Pass 6: the initial allotment per sub-function, from the next year's database.
QString subFunctionAllotmentSql(bool perEntity)
{
    return perEntity ? QStringLiteral(
               "SELECT   D.EMPRESA,   D.SUBFUNCAO,   SUM(A.DOTAC) AS DOTACAO from DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A "
               "INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA WHERE     (NOT D.EXTRA = 'S') AND (D.FUNCAO LIKE '10%') GROUP "
               "BY 1,2")
                     : QStringLiteral(
                         "SELECT   CAST('0' AS INTEGER) AS EMPRESA,   D.SUBFUNCAO,   SUM(A.DOTAC) AS DOTACAO from "
                         "DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA WHERE     (NOT D.EXTRA "
                         "= 'S') AND (D.FUNCAO LIKE '10%') GROUP BY 1,2");
}

} // namespace

QString AnnualGeneration::passSql(int pass, bool perEntity)
{
    // Numbers 1 to 6 must match the pass numbers in passesOf's tables.
    switch (pass) {
    case 1:
        return revenuePriorYearSql(perEntity);
    case 2:
        return revenueNextYearSql(perEntity);
    case 3:
        return expenseExecutionSql(perEntity);
    case 4:
        return expenseAllotmentSql(perEntity);
    case 5:
        return subFunctionExecutionSql(perEntity);
    case 6:
        return subFunctionAllotmentSql(perEntity);
    }
    // A number outside 1 to 6 gives an empty statement.
    return QString();
}
