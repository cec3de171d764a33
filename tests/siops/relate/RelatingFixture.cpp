/*
 * Builds the relating fixture's databases by running SQL INSERT scripts. The row helpers format
 * one statement each, client() and categories() give rows common to both years, and data2019() and
 * data2020() compose a year. The constructor fills the 2019 database, and the 2020 one when asked,
 * then writes the two 2018 code lists. openModule() creates the shared data module, and the query
 * helpers read straight from a year's database file.
 */
#include "siops/relate/RelatingFixture.h"

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "siops/common/SiopsCodeList.h"
#include "support/TestDatabase.h"

namespace {

// A null code becomes SQL NULL and any other code is quoted: revenue(3, "4112", "9999999999")
// inserts FICHA 3 with '9999999999'.
QString revenue(int ficha, const char *codre, const char *code)
{
    return QStringLiteral(
               "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, CONTA_SIOPS_2016) VALUES (%1, 1, '%2', 'N', %3)")
        .arg(ficha)
        .arg(QLatin1String(codre), code ? QStringLiteral("'%1'").arg(QLatin1String(code)) : QStringLiteral("NULL"));
}

QString account(const char *codre, const char *name)
{
    return QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('%1', '%2')")
        .arg(QLatin1String(codre), QString::fromUtf8(name));
}

QString category(const char *catec, const char *name, const char *code)
{
    // SUBSTRING splits CATEC into its parts: "31901100" gives CATEGORIA '3', GRUPO '1', MODALIDADE
    // '90', ELEMENTO '11', DESDOBRO '00'.
    return QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                          "CONTA_SIOPS_2016) VALUES ('%1', '%2', SUBSTRING('%1' FROM 1 FOR 1), SUBSTRING('%1' FROM 2 "
                          "FOR 1), SUBSTRING('%1' FROM 3 FOR 2), SUBSTRING('%1' FROM 5 FOR 2), SUBSTRING('%1' FROM 7 "
                          "FOR 2), %3)")
        .arg(QLatin1String(catec), QString::fromUtf8(name),
             code ? QStringLiteral("'%1'").arg(QLatin1String(code)) : QStringLiteral("NULL"));
}

QString record(int ficha, const char *funcao, const char *catec)
{
    // Every DESDIS row is for company 1 and subfunction 301, with CATEC split the same way as in
    // category().
    return QStringLiteral(
               "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, CATEC, CATEGORIA, GRUPO, "
               "MODALIDADE, ELEMENTO, DESDOBRO) VALUES (%1, 1, 'N', '%2', '301', '%3', SUBSTRING('%3' FROM 1 "
               "FOR 1), SUBSTRING('%3' FROM 2 FOR 1), SUBSTRING('%3' FROM 3 FOR 2), SUBSTRING('%3' FROM 5 FOR "
               "2), SUBSTRING('%3' FROM 7 FOR 2))")
        .arg(ficha)
        .arg(QLatin1String(funcao), QLatin1String(catec));
}

QStringList client(int year)
{
    return {
        QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1, ENDERE, CGC) VALUES ('GO', %1, 'Município de Teste', "
                       "'Rua das Flores, 10', '01.234.567/0001-89')")
            .arg(year),
        account("1718", "FPM"),
        account("411", "RECEITA TRIBUTÁRIA"),
        account("4110", "TAXAS"),
        account("4111", "IPTU"),
        account("4112", "ISS"),
        account("4120", "OUTRAS RECEITAS"),
        account("9510", "DEDUÇÃO FUNDEB")};
}

QStringList categories(bool coded)
{
    // Only 31901300 can carry a code; record 6 uses function 04, unlike the rest, so 33903900 has
    // no function 10 record.
    return {category("31901100", "Vencimentos", nullptr),
            category("31901101", "Vencimentos - Adicional", nullptr),
            category("31901300", "Obrigações Patronais", coded ? "3190130000" : nullptr),
            category("33903000", "Material de Consumo", nullptr),
            category("44905200", "Equipamentos", nullptr),
            category("33903900", "Serviços de Terceiros", nullptr),
            record(1, "10", "31901100"),
            record(2, "10", "31901101"),
            record(3, "10", "31901300"),
            record(4, "10", "33903000"),
            record(5, "10", "44905200"),
            record(6, "04", "33903900")};
}

QStringList data2019()
{
    QStringList s = client(2019);
    s << revenue(5, "1718", "1718010100") << revenue(1, "411", nullptr) << revenue(4, "4110", nullptr)
      << revenue(2, "4111", nullptr) << revenue(3, "4112", "9999999999") << revenue(7, "4120", "1000000000")
      << revenue(8, "4120", nullptr) << revenue(9, "9510", nullptr);
    return s + categories(true);
}

QStringList data2020()
{
    QStringList s = client(2020);
    s << revenue(5, "1718", nullptr) << revenue(2, "4111", nullptr);
    s << categories(false);
    // The check is added after the inserts; NULL codes satisfy it, and only '0000000000' is
    // refused later.
    s << QStringLiteral("ALTER TABLE TABCATEC ADD CONSTRAINT CK_TABCATEC_SIOPS CHECK (CONTA_SIOPS_2016 IS NULL OR "
                        "CONTA_SIOPS_2016 <> '0000000000')");
    return s;
}

}

const std::vector<CodeListInstallation::Row> RelatingFixture::revenueList{
    {"1000000000", "RECEITAS CORRENTES", "N", ""},
    {"1112500100", "IPTU", "#1", "R"},
    {"1113030100", "ISS", "#2", "R"},
    {"1718010100", "Cota-Parte do FPM", "#3", "R"},
    {"4000000000", "OUTRAS", "N", ""},
    {"7113030100", "ISS Intraorçamentário", "#9", "R"},
};

const std::vector<CodeListInstallation::Row> RelatingFixture::expenseList{
    {"3000000000", "DESPESAS CORRENTES", "N", ""},     {"3190110000", "Vencimentos e Vantagens Fixas", "#5", "D"},
    {"3190130000", "Obrigações Patronais", "#6", "D"}, {"3390300000", "Material de Consumo", "#12", "D"},
    {"4000000000", "DESPESAS DE CAPITAL", "N", ""},    {"4490520000", "Equipamentos e Material Permanente", "#20", "D"},
};

// m_lists is declared before m_meru, so it is already built when m_meru reads its meru folder.
RelatingFixture::RelatingFixture(bool withNextYear)
    : m_meru(m_lists.installation().meruFolder())
{
    runSql(install().addYearDatabase(2019), data2019());
    if (withNextYear)
        runSql(install().addYearDatabase(2020), data2020());
    // Both lists are written after the databases, to the same installation.
    writeList(SiopsCodeList::Revenue2018, revenueList);
    writeList(SiopsCodeList::Expense2018, expenseList);
}

RelatingFixture::~RelatingFixture()
{
    // The data module is released here, before the installation behind m_lists is torn down.
    closeModule();
}

void RelatingFixture::openModule()
{
    m_module = std::make_unique<Tdm>();
    // The exercise is set to 2019 even when the 2020 database exists.
    ANO_EXERCICIO = 2019;
}

void RelatingFixture::closeModule()
{
    m_module.reset();
}

QString RelatingFixture::path(int year) const
{
    // For 2019 this yields m_meru + "ARQ2019/MERU2019.FDB", so m_meru must end in a separator.
    return m_meru + QStringLiteral("ARQ%1/MERU%1.FDB").arg(year);
}

void RelatingFixture::addCorrelation(const std::vector<QStringList> &rows)
{
    QStringList statements;
    for (const QStringList &row : rows)
        statements << QStringLiteral(
                          "INSERT INTO CORRELACAO_RECEITA (CODRE_ATUAL, CODRE_ANT, UF) VALUES ('%1', %2, '%3')")
                          .arg(row[0], row[1].isEmpty() ? QStringLiteral("NULL") : u'\'' + row[1] + u'\'', row[2]);
    runSql(install().addPcaspDatabase(), statements);
}

QVariant RelatingFixture::value(int year, const QString &sql) const
{
    return TestDatabase::firstValue(path(year), sql);
}

void RelatingFixture::execute(int year, const QStringList &statements) const
{
    runSql(path(year), statements);
}

QVariant RelatingFixture::revenueCode(int year, int ficha) const
{
    // Reads the stored value, not the dialog's, so it shows only what was committed.
    return value(year, QStringLiteral("SELECT CONTA_SIOPS_2016 FROM RECDIS WHERE FICHA = %1").arg(ficha));
}

QVariant RelatingFixture::expenseCode(int year, const QString &catec) const
{
    return value(year, QStringLiteral("SELECT CONTA_SIOPS_2016 FROM TABCATEC WHERE CATEC = '%1'").arg(catec));
}
