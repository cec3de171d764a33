/*
 * Sets up a temporary installation for the annual SIOPS export tests. It holds a 2019 year
 * database, optionally a 2020 one, and three 2016 code lists in the auxiliary-tables folder, all
 * filled from the SQL and XML built below. The constructor does the whole setup. A test then calls
 * openModule, which creates the Tdm module and sets ANO_EXERCICIO, and compares outputFile with
 * golden. The SQL helpers only paste literal text into INSERT statements, so every value reaches
 * the database exactly as written here.
 */
#include "siops/support/AnnualFixture.h"

#include <QDir>
#include <QFile>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "db/Connection.h"
#include "support/TestDatabase.h"
#include "db/Query.h"
#include "platform/WindowsPath.h"
#include "siops/support/BimonthlyFixture.h"

// What the data hold, and what the files must say (pt_BR separators):
//
// Revenue, by the older relation column CONTA_SIOPS (2019 forecast, 2019 entries -> 2020 forecast):
//   ficha 1 entity 1  1112020000  150000.00 (+20000 re-estimate, not counted), 12345.67 + 100000.00 -> 160000.00
//   ficha 2 entity 1  1721010200  1234567.89, 1000000.00                                            -> 1300000.00
//   ficha 3 entity 2  1721010200  10000.00, 2500.50                                                 -> 11000.00
//   ficha 4 entity 1  9510... account related to 1721010200: left out (5000, 777.77; 6000 in 2020)
//   ficha 5 entity 2  extra-budgetary, related to 1112020000: left out (999, 99; 1000 in 2020)
//   ficha 6 entity 1  1325001000  no forecast, a reversal of -15.30
//   ficha 7 entity 1  deduction record without a code: entries -200.00 and -50.25 deduct records 2 and 3
//   ficha 8 entity 1  1999999999  not in the list
//   ficha 9 entity 1  1722010100  80000.00, 81234.56; nothing in 2020 -> next year prints 0,00
//   ficha 10 entity 2 1922990000  2020 only: 4321.00
//   deductions 9517210102: records 2 (-246913.58; 2020 -260000.00) and 3 (-2000.00; 2020 -2200.00)
//     -> forecast 248913.58, realised 250.25, next year 262200.00, all of them under entity 1 (the first found)
//
// Expense, by TABCATEC.CONTA_SIOPS (function 10; appropriation + changes, committed, liquidated, paid):
//   ficha 1 entity 2 301 31901100 -> 3190110000  100000 + 5000; 40000 + 12000.35; 52000.35; 39000   2020: 110000
//   ficha 2 entity 1 122 33903000 -> 3390300000  2500.50; 1200.25; 1200.25; 1200.25                2020: 2600
//   ficha 3 entity 2 302 33903000               1234567.89 - 34567.89; 600000; 550000; 500000     2020: 1300000
//   ficha 4 entity 2 301 33903000, extra-budgetary: left out (777; 50; 50; 50)                     2020: 1000
//   ficha 5 entity 1, function 04: left out
//   ficha 6 entity 2 305 44905200 -> 4490520000 (not in the list) 3000; 2999.99; 2999.99; 0
//   ficha 7 entity 2 306 33901400 (no code) 800
//   ficha 8 entity 2 303 33903900 -> 3390390000  2020 only: 3000
// The expense list repeats 3190110000 (ten characters): one line all the same.
// The sub-function list holds 122, 301, 302, 303 and 305 (not 306).

namespace {

// Metadata shared by all three code lists, five string fields; writeList appends the rows and the
// closing tags after it.
const char *const kListHeader =
    "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"CODIGO\" fieldtype=\"string\" "
    "WIDTH=\"30\"/><FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"255\"/><FIELD attrname=\"CHAVE\" "
    "fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"TAG\" fieldtype=\"string\" WIDTH=\"30\"/></FIELDS><PARAMS/>"
    "</METADATA><ROWDATA>\n";

// The heading row carries CHAVE N and an empty TAG, the deduction code is tagged D and the revenue
// codes R. 1999999999, the account of revenue ficha 8, has no row, which is what keeps that record
// out of the file.
const char *const kRevenueList =
    "<ROW TIPO=\"3\" CODIGO=\"1000000000\" DESCRICAO=\"RECEITAS CORRENTES\" CHAVE=\"N\" TAG=\"\"/>\n"
    "<ROW TIPO=\"3\" CODIGO=\"9517210102\" DESCRICAO=\"Dedução para o FUNDEB - FPM\" CHAVE=\"#6\" TAG=\"D\"/>\n"
    "<ROW TIPO=\"3\" CODIGO=\"1112020000\" DESCRICAO=\"IPTU\" CHAVE=\"#1\" TAG=\"R\"/>\n"
    "<ROW TIPO=\"3\" CODIGO=\"1325001000\" DESCRICAO=\"Remuneração de Depósitos Bancários\" CHAVE=\"#2\" TAG=\"R\"/>\n"
    "<ROW TIPO=\"3\" CODIGO=\"1721010200\" DESCRICAO=\"Cota-Parte do FPM\" CHAVE=\"#3\" TAG=\"R\"/>\n"
    "<ROW TIPO=\"3\" CODIGO=\"1722010100\" DESCRICAO=\"Cota-Parte do ICMS\" CHAVE=\"#4\" TAG=\"R\"/>\n"
    "<ROW TIPO=\"3\" CODIGO=\"1922990000\" DESCRICAO=\"Outras Restituições\" CHAVE=\"#5\" TAG=\"R\"/>\n";

// 3190110000 is listed twice with the same key #1, yet the notes above expect a single line for
// it. 4490520000, the code of expense ficha 6, has no row.
const char *const kExpenseList =
    "<ROW TIPO=\"1\" CODIGO=\"3000000000\" DESCRICAO=\"DESPESAS CORRENTES\" CHAVE=\"N\" TAG=\"\"/>\n"
    "<ROW TIPO=\"1\" CODIGO=\"3190110000\" DESCRICAO=\"Vencimentos e Vantagens Fixas\" CHAVE=\"#1\" TAG=\"D\"/>\n"
    "<ROW TIPO=\"1\" CODIGO=\"3390300000\" DESCRICAO=\"Material de Consumo\" CHAVE=\"#2\" TAG=\"D\"/>\n"
    "<ROW TIPO=\"1\" CODIGO=\"3190110000\" DESCRICAO=\"Vencimentos e Vantagens Fixas\" CHAVE=\"#1\" TAG=\"D\"/>\n"
    "<ROW TIPO=\"1\" CODIGO=\"3390390000\" DESCRICAO=\"Outros Serviços de Terceiros\" CHAVE=\"#3\" TAG=\"D\"/>\n";

// Sub-function 306 has no row, so expense ficha 7 (sub-function 306) matches nothing here.
const char *const kSubFunctionList =
    "<ROW TIPO=\"5\" CODIGO=\"122\" DESCRICAO=\"Administração Geral\" CHAVE=\"#1\" TAG=\"S\"/>\n"
    "<ROW TIPO=\"5\" CODIGO=\"301\" DESCRICAO=\"Atenção Básica\" CHAVE=\"#2\" TAG=\"S\"/>\n"
    "<ROW TIPO=\"5\" CODIGO=\"302\" DESCRICAO=\"Assistência Hospitalar e Ambulatorial\" CHAVE=\"#3\" TAG=\"S\"/>\n"
    "<ROW TIPO=\"5\" CODIGO=\"303\" DESCRICAO=\"Suporte Profilático e Terapêutico\" CHAVE=\"#4\" TAG=\"S\"/>\n"
    "<ROW TIPO=\"5\" CODIGO=\"305\" DESCRICAO=\"Vigilância Epidemiológica\" CHAVE=\"#5\" TAG=\"S\"/>\n";

// Builds a RECDIS row. EXTRA is S for the extra-budgetary record and N otherwise. A null account
// writes SQL NULL into CONTA_SIOPS, which the code-less ficha 7 needs; any other account is
// quoted.
QString revenue(int ficha, int company, const char *codre, const char *extra, const char *account)
{
    // The multi-argument arg fills %3, %4 and %5 in one pass, so a % in the codre text is never
    // taken for a later placeholder.
    return QStringLiteral(
               "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, CONTA_SIOPS) VALUES (%1, %2, '%3', '%4', %5)")
        .arg(ficha)
        .arg(company)
        .arg(QLatin1String(codre), QLatin1String(extra),
             account ? QStringLiteral("'%1'").arg(QLatin1String(account)) : QStringLiteral("NULL"));
}

QString forecast(int ficha, const char *value)
{
    // The value is pasted unquoted, so it must be a numeric literal with a point, as "150000.00".
    return QStringLiteral("INSERT INTO RECORC (FICHA, VALOR) VALUES (%1, %2)").arg(ficha).arg(QLatin1String(value));
}

// deducted names the record an entry deducts from. The default is the text NULL, pasted unquoted
// so FICHADEDUZ becomes SQL NULL. Dates are day.month.year, as "10.03.2019".
QString entry(int ficha, const char *value, const char *date, const char *deducted = "NULL")
{
    return QStringLiteral("INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (%1, %2, %3, '%4')")
        .arg(ficha)
        .arg(QLatin1String(deducted), QLatin1String(value), QLatin1String(date));
}

// Every deduction row shares reference 951721010200 and account 9517210102; only the record, its
// code and the negative value vary. Records 2 and 3 give -246913.58 and -2000.00, which the notes
// expect as a 248913.58 forecast.
QString deduction(int ficha, const char *codre, const char *value)
{
    return QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, CONTA_SIOPS) "
                          "VALUES (%1, '%2', '951721010200', %3, '9517210102')")
        .arg(ficha)
        .arg(QLatin1String(codre), QLatin1String(value));
}

// Builds a DESDIS row with the source fixed at 1.001.0000. funcao 10 keeps a record in scope,
// while 04 (ficha 5) leaves it out. catec reaches a SIOPS code only through TABCATEC.
QString record(int ficha, int company, const char *extra, const char *funcao, const char *subFunction,
               const char *catec, const char *appropriation)
{
    return QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, FONTE_STN, CATEC, DOTAC) "
                          "VALUES (%1, %2, '%3', '%4', '%5', '1.001.0000', '%6', %7)")
        .arg(ficha)
        .arg(company)
        .arg(QLatin1String(extra), QLatin1String(funcao), QLatin1String(subFunction), QLatin1String(catec),
             QLatin1String(appropriation));
}

// A commitment with its liquidation and payment (none when the value is null).
QStringList commitment(int pkemp, int ficha, const char *date, const char *value, const char *liquidated,
                       const char *paid)
{
    // The commitment is always booked under EMPRESA 1, whatever entity its record belongs to. Its
    // liquidation and payment reuse the same PKEMP and date.
    QStringList s{QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATA, VALOR) VALUES (%1, 1, %2, '%3', %4)")
                      .arg(pkemp)
                      .arg(ficha)
                      .arg(QLatin1String(date), QLatin1String(value))};
    // A null liquidated skips DESLIQ. paid is checked on its own, so a payment can be absent while
    // the liquidation exists, as for commitment 2.
    if (liquidated)
        s << QStringLiteral("INSERT INTO DESLIQ (PKEMP, DATA, VALOR) VALUES (%1, '%2', %3)")
                 .arg(pkemp)
                 .arg(QLatin1String(date), QLatin1String(liquidated));
    if (paid)
        s << QStringLiteral("INSERT INTO DESPAG (PKEMP, DATA, VALOR) VALUES (%1, '%2', %3)")
                 .arg(pkemp)
                 .arg(QLatin1String(date), QLatin1String(paid));
    // Returned as a list, so the caller's << appends all two or three statements at once.
    return s;
}

QStringList common(int year)
{
    // These rows are shared by both years: the municipality with MEXER set to the year and
    // SIOPS_FONTE N, the two entities, and the category-to-code table. 33901400 gets no
    // CONTA_SIOPS, which leaves expense ficha 7 without a code.
    return {
        QStringLiteral(
            "INSERT INTO CADCLI (EST, MEXER, CLNT1, SIOPS_FONTE) VALUES ('GO', %1, 'Município de Teste', 'N')")
            .arg(year),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 1)"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'FUNDO MUNICIPAL DE SAÚDE', 2)"),
        QStringLiteral(
            "INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS) VALUES ('31901100', 'Vencimentos', '3190110000')"),
        QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS) VALUES ('33903000', 'Material', '3390300000')"),
        QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS) VALUES ('33903900', 'Serviços', '3390390000')"),
        QStringLiteral(
            "INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS) VALUES ('44905200', 'Equipamentos', '4490520000')"),
        QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('33901400', 'Diárias')"),
    };
}

QStringList data2019()
{
    QStringList s = common(2019);
    // Ficha 1 also gets a 30000.00 entry dated 15.01.2020, which the expected 2019 realised value
    // leaves out: 12345.67 + 100000.00 only. Ficha 7's two entries point at records 2 and 3
    // through FICHADEDUZ.
    s << revenue(1, 1, "111202000001", "N", "1112020000") << forecast(1, "150000.00")
      << QStringLiteral("INSERT INTO RECORC_ALTERACAO (FICHA, DATA, VALOR) VALUES (1, '10.03.2019', 20000)")
      << entry(1, "12345.67", "10.03.2019") << entry(1, "100000.00", "10.06.2019") << entry(1, "30000.00", "15.01.2020")
      << revenue(2, 1, "172101020001", "N", "1721010200") << forecast(2, "1234567.89")
      << entry(2, "1000000.00", "20.05.2019") << revenue(3, 2, "172101020002", "N", "1721010200")
      << forecast(3, "10000.00") << entry(3, "2500.50", "20.05.2019")
      << revenue(4, 1, "951012340000", "N", "1721010200") << forecast(4, "5000") << entry(4, "777.77", "10.02.2019")
      << revenue(5, 2, "111202000005", "S", "1112020000") << forecast(5, "999") << entry(5, "99", "01.03.2019")
      << revenue(6, 1, "132500100000", "N", "1325001000") << entry(6, "-15.30", "05.04.2019")
      << revenue(7, 1, "951721010200", "N", nullptr) << entry(7, "-200.00", "20.05.2019", "2")
      << entry(7, "-50.25", "20.06.2019", "3") << revenue(8, 1, "199999990000", "N", "1999999999") << forecast(8, "500")
      << revenue(9, 1, "172201010000", "N", "1722010100") << forecast(9, "80000.00")
      << entry(9, "81234.56", "15.08.2019") << deduction(2, "172101020001", "-246913.58")
      << deduction(3, "172101020002", "-2000.00");

    // Ficha 1 gets two commitments, 40000.00 and 12000.35, so 52000.35 is committed and liquidated
    // but only 39000.00 is paid. Ficha 3's change of -34567.89 brings its appropriation from
    // 1234567.89 to 1200000.00.
    s << record(1, 2, "N", "10", "301", "31901100", "100000.00")
      << QStringLiteral("INSERT INTO DESALT (FICHA, DATA, VALOR) VALUES (1, '10.05.2019', 5000.00)")
      << commitment(1, 1, "10.02.2019", "40000.00", "40000.00", "39000.00")
      << commitment(2, 1, "10.11.2019", "12000.35", "12000.35", nullptr)
      << record(2, 1, "N", "10", "122", "33903000", "2500.50")
      << commitment(3, 2, "05.03.2019", "1200.25", "1200.25", "1200.25")
      << record(3, 2, "N", "10", "302", "33903000", "1234567.89")
      << QStringLiteral("INSERT INTO DESALT (FICHA, DATA, VALOR) VALUES (3, '01.07.2019', -34567.89)")
      << commitment(4, 3, "10.04.2019", "600000.00", "550000.00", "500000.00")
      << record(4, 2, "S", "10", "301", "33903000", "777.00") << commitment(5, 4, "01.06.2019", "50", "50", "50")
      << record(5, 1, "N", "04", "122", "31901100", "9999.00") << commitment(6, 5, "01.06.2019", "70", "70", "70")
      << record(6, 2, "N", "10", "305", "44905200", "3000.00")
      << commitment(7, 6, "01.09.2019", "2999.99", "2999.99", nullptr)
      << record(7, 2, "N", "10", "306", "33901400", "800.00");
    return s;
}

QStringList data2020()
{
    QStringList s = common(2020);
    // 2020 holds only forecasts and appropriations, read for the next-year column. Revenue ficha 9
    // has none here, so it prints 0,00, and ficha 10 exists only in this year.
    s << revenue(1, 1, "111202000001", "N", "1112020000") << forecast(1, "160000.00")
      << revenue(2, 1, "172101020001", "N", "1721010200") << forecast(2, "1300000.00")
      << revenue(3, 2, "172101020002", "N", "1721010200") << forecast(3, "11000.00")
      << revenue(4, 1, "951012340000", "N", "1721010200") << forecast(4, "6000")
      << revenue(5, 2, "111202000005", "S", "1112020000") << forecast(5, "1000")
      << revenue(10, 2, "192299000000", "N", "1922990000") << forecast(10, "4321.00")
      << deduction(2, "172101020001", "-260000.00") << deduction(3, "172101020002", "-2200.00");
    // Expense ficha 4 stays extra-budgetary (S) in 2020 as well. Expense ficha 8, sub-function
    // 303, appears only in this year.
    s << record(1, 2, "N", "10", "301", "31901100", "110000.00")
      << record(2, 1, "N", "10", "122", "33903000", "2600.00")
      << record(3, 2, "N", "10", "302", "33903000", "1300000.00")
      << record(4, 2, "S", "10", "301", "33903000", "1000.00") << record(8, 2, "N", "10", "303", "33903900", "3000.00");
    return s;
}

void writeList(const QString &path, const char *rows)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Header, rows and closing tags are written as one block, and Truncate replaces whatever the
    // file held before.
    file.write(QByteArray(kListHeader) + rows + "</ROWDATA></DATAPACKET>\n");
}

} // namespace

// Each of the three file names below embeds this code after its EXP_nn_M prefix.
const QString AnnualFixture::ibge = QStringLiteral("5208707");
const QString AnnualFixture::revenue = QStringLiteral("EXP_03_M5208707Receita_Adm_Direta.IMPT");
const QString AnnualFixture::expense = QStringLiteral("EXP_01_M5208707Despesa_Adm_Direta.IMPT");
const QString AnnualFixture::subFunction = QStringLiteral("EXP_05_M5208707SubFuncao_Adm_Direta.IMPT");

AnnualFixture::AnnualFixture(bool withNextYear)
{
    install.writeLocalIni(QStringLiteral("2019"));
    // Only the 2019 path is kept for path2019(); the 2020 database, when created, is reached only
    // through install.
    m_path2019 = install.addYearDatabase(2019);
    runSql(m_path2019, data2019());
    if (withNextYear)
        runSql(install.addYearDatabase(2020), data2020());
    // The folder is made before the lists are written, as QFile does not create directories. The
    // list names carry 2016, not the fixture's year.
    QDir().mkpath(quadrel());
    writeList(quadrel() + QStringLiteral("SIOPS_RECEITA_2016.XML"), kRevenueList);
    writeList(quadrel() + QStringLiteral("SIOPS_DESPESA_2016.XML"), kExpenseList);
    writeList(quadrel() + QStringLiteral("SIOPS_DESPESA_SUB_2016.XML"), kSubFunctionList);
    // The year's data folder is created empty.
    QDir().mkpath(dataFolder());
}

AnnualFixture::~AnnualFixture()
{
    // Destroys the module in the destructor body, so it goes before install and the temporary
    // output folder are torn down.
    m_module.reset();
}

void AnnualFixture::openModule()
{
    m_module = std::make_unique<Tdm>();
    // Set after the module is built, fixing the working year at 2019, the year of the data and of
    // the output names.
    ANO_EXERCICIO = 2019;
}

QString AnnualFixture::quadrel() const
{
    // Converts to the local form while keeping the trailing slash that callers append file names
    // to.
    return WindowsPath::toLocal(install.meruFolder() + QStringLiteral("QUADREL/"));
}

QString AnnualFixture::dataFolder() const
{
    return WindowsPath::toLocal(install.meruFolder() + QStringLiteral("ARQ2019/"));
}

QStringList AnnualFixture::outputFiles() const
{
    // AllEntries with Hidden lists files, folders and hidden entries alike, sorted by name, so a
    // stray entry left by the export also shows up.
    return QDir(m_output.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray AnnualFixture::outputFile(const QString &name) const
{
    QFile file(output() + name);
    // An unopenable file reads as the text <missing>, which differs from golden's own marker, so
    // two absent files never compare equal.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

QByteArray AnnualFixture::golden(const QString &name)
{
    // Expected annual files are looked up in the anual/ subfolder of the bimonthly golden folder.
    return BimonthlyFixture::golden(QStringLiteral("anual/") + name);
}
