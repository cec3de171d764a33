/*
 * Seeds a 2019 year database with the lookup rows and eight DESDIS expense records that the
 * fund-source tests need. Tests can then run SQL on it, read a record's stored source and count
 * the health records still lacking one. The shared data module exists only between openModule and
 * closeModule or the destructor, so a test can change the database first.
 */
#include "siops/support/FonteSTNFixture.h"

#include "data/Tdm.h"
#include "support/TestDatabase.h"

FonteSTNFixture::FonteSTNFixture(int year)
{
    // The database is always the 2019 one; the year argument only fills CADCLI.MEXER.
    m_database = lists.installation().addYearDatabase(2019);
    run({QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('GO', %1, 'Município de Goiás')").arg(year),
         QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('33903000', 'MATERIAL DE CONSUMO')"),
         QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('001', 'RECURSOS DO TESOURO')"),
         QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('009', NULL)"),
         QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('0102', 'SAÚDE - 15%')"),
         QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('0999', NULL)"),
         QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('210', 'SAÚDE - RECURSOS PRÓPRIOS')"),
         QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('210', '000', 'GERAL')"),
         QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.001.0000', 'Recursos Ordinários')"),
         QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.211.0000', 'Impostos - Saúde')"),
         QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.214.0000', 'SUS - União')"),
         QStringLiteral(
             "INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.290.0000', 'OUTROS RECURSOS - TARIFA D''AGUA')"),
         QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.550.0000', 'Transferências de 2020')"),
         QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.970.0000', 'Extinta')"),
         QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('2.410.0213', 'Educação de 2019')"),
         QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('2.970.0000', 'Extinta - Anteriores')")});
    // %4 and %6 are unquoted, so a record passes NULL, '' or a quoted code as its source, and a
    // bare number as its DOTAC.
    const QString ficha = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, TIPO, FONTE_STN, CATEC, DOTAC, CODLO, CFPRO, "
        "VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO) VALUES (%1, 2, '%2', '%3', '301', '01', %4, '%5', %6, "
        "'0201', '10.301.0011.2021', '%7', '000', 0, '%8', '%9')");
    // Record 5 uses 99999999, 999, 888 and 7777, which have no rows here; record 6 uses 009 and
    // 0999, inserted above with null descriptions.
    const struct
    {
        int ficha;
        const char *extra, *funcao, *source, *catec;
        double dotac;
        const char *vingrupo, *fongrupo, *foncodigo;
    } records[] = {
        {1, "N", "10", "NULL", "33903000", 1234.56, "210", "001", "0102"},
        {2, "N", "10", "''", "33903000", 100, "210", "001", "0102"},
        {3, "N", "10", "'1.001.0000'", "33903000", 200, "210", "001", "0102"},
        {4, "N", "10", "'2.410.0213'", "33903000", 300, "210", "001", "0102"},
        {5, "N", "10", "NULL", "99999999", 400, "999", "888", "7777"},
        {6, "N", "10", "NULL", "33903000", 500, "210", "009", "0999"},
        {7, "N", "04", "NULL", "33903000", 600, "210", "001", "0102"},
        {8, "S", "10", "NULL", "33903000", 700, "210", "001", "0102"},
    };
    QStringList inserts;
    // arg(ficha) takes %1; each later arg fills the lowest placeholders still left, so the groups
    // land on %2 to %5, then %6, then %7 to %9.
    for (const auto &f : records)
        inserts << ficha.arg(f.ficha)
                       .arg(QLatin1String(f.extra), QLatin1String(f.funcao), QLatin1String(f.source),
                            QLatin1String(f.catec))
                       .arg(f.dotac)
                       .arg(QLatin1String(f.vingrupo), QLatin1String(f.fongrupo), QLatin1String(f.foncodigo));
    run(inserts);
}

FonteSTNFixture::~FonteSTNFixture()
{
    // Releases the module in the body, before the installation held in lists is torn down.
    closeModule();
}

void FonteSTNFixture::openModule()
{
    // Calling it again builds the new Tdm before the old one is destroyed.
    m_module = std::make_unique<Tdm>();
}

void FonteSTNFixture::closeModule()
{
    m_module.reset();
}

void FonteSTNFixture::run(const QStringList &statements) const
{
    runSql(m_database, statements);
}

QVariant FonteSTNFixture::source(int ficha) const
{
    return TestDatabase::firstValue(m_database,
                                    QStringLiteral("SELECT FONTE_STN FROM DESDIS WHERE FICHA = %1").arg(ficha));
}

int FonteSTNFixture::withoutSource() const
{
    // With the constructor's rows this gives 3 (fichas 1, 5 and 6): the empty source of ficha 2 is
    // not null, and fichas 7 and 8 fail the function or the EXTRA test.
    return TestDatabase::firstValue(m_database,
                                    QStringLiteral("SELECT DISTINCT COUNT(*) AS TOT_FONT FROM DESDIS D WHERE "
                                                   "D.EXTRA = 'N' AND D.funcao = '10' AND (D.FONTE_STN IS NULL)"))
        .toInt();
}
