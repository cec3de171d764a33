/*
 * Builds the temporary installation for the bimonthly SIOPS export tests. It holds a 2019 year
 * database whose SIOPS_FONTE comes from the constructor's argument, an optional 2020 database, and
 * the 2018 revenue and expense lists. The helpers format INSERT statements with EMPRESA fixed at 1
 * and amounts printed with two decimals. After construction, openModule creates the Tdm module and
 * sets ANO_EXERCICIO; closeModule, also run by the destructor, drops it. Impt builds the expected
 * output names, and golden reads expected files from the source tree, a lookup AnnualFixture also
 * uses.
 */
#include "siops/support/BimonthlyFixture.h"

#include <QDir>
#include <QFile>

#include "data/BaseDados.h"
#include "data/InstallationPaths.h"
#include "data/Tdm.h"
#include "platform/WindowsPath.h"
#include "support/TestDatabase.h"

// What the data hold, and what the files must say (amounts of 2019):
//
// Revenue (state GO leaves out records whose code begins with 91, 93, 95, 96):
//   ficha 1  111250010001  forecast 1000, +200 on 10.03; entries 150.25 (15.01), 300.10 (20.04), 50.00 (15.12);
//                          deduction entry -30 on ficha 5 (code 93...) -> DEDUCOES 30
//   ficha 2  111250010002  forecast 500; entry 99.99 (10.02)  -- same first ten characters as ficha 1
//   ficha 3  1718010100    forecast 10000; entries 2000 (10.01), 2500 (10.11);
//                          FUNDEB entry -400 on ficha 4 (code 95..., left out by the state) -> FUNDEB 400
//   ficha 6  9999999999    not in the list: skipped
//   2020: 111250010001 forecast 1100, 1718010100 11000, 1922990100 800 (next year only: not written)
//
// Expense (function 10; source, TIPO_MSC, sub-function, category -> SIOPS code):
//   ficha 1  1.001.0000 N  301 319011 -> 3190110000  dotação 1000, +100 (15.01); commitment 400 (10.01)
//                          liquidated 15.01, paid 20.02; commitment 250.50 (10.03) liquidated 100 (10.04)
//   ficha 10 1.001.0001 N  301 319011                dotação 0; commitment 60 (10.06), unpaid
//   ficha 7  1.001.0000 N  301 339030 -> 3390300000  dotação 200
//   ficha 2  1.001.0000 SD 301 339030                dotação 500; commitment 120 (05.02) liquidated 06.02, paid 07.03
//   ficha 3  1.214.0000 N  122 339030                dotação 2000, -200 (01.06); commitment 1000 (15.01),
//                          liquidated 600 (20.01), paid 500 (25.01)
//   ficha 4  2.001.0000 -  302 319011                dotação 300: outside every group when SIOPS_FONTE is "S"
//   ficha 5  1.001.0000 N  392 319011                sub-function outside every group
//   ficha 6  1.220.0000 N  302 449052 -> 4490520000  not in the list: the 7_13 file is written empty
//   ficha 9  1.001.0000 XX 301 319011                TIPO_MSC other than N and SD: in no file
//   ficha 11 1.290.0000 N  305 339030, extra-budgetary: only its unpaid commitment 33.33 (01.07) counts,
//                          in the sixth bimester (file 10_16)
//   2020 (January): ficha 1 dotação 1300, ficha 2 700, and 339039 on 1.001.0000/301 (no 2019 row: not counted)

namespace {

// 111250010001 and 111250010002 have separate rows but share their first ten characters.
// 9999999999, the account of ficha 6, has no row, so that record is skipped.
const char *const kRevenueList = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="CODIGO" fieldtype="string" WIDTH="30"/><FIELD attrname="DESCRICAO" fieldtype="string" WIDTH="255"/><FIELD attrname="LINHA" fieldtype="string" WIDTH="5"/><FIELD attrname="LINHA_NUMERO" fieldtype="i4"/><FIELD attrname="TAG" fieldtype="string" WIDTH="3"/></FIELDS><PARAMS/></METADATA><ROWDATA>
<ROW CODIGO="1000000000" DESCRICAO="RECEITAS CORRENTES" LINHA="N" LINHA_NUMERO="0" TAG=""/>
<ROW CODIGO="111250010001" DESCRICAO="IPTU Principal" LINHA="#1" LINHA_NUMERO="1" TAG="R"/>
<ROW CODIGO="111250010002" DESCRICAO="IPTU Multas" LINHA="#2" LINHA_NUMERO="2" TAG="R"/>
<ROW CODIGO="1718010100" DESCRICAO="Cota-Parte do FPM" LINHA="#3" LINHA_NUMERO="3" TAG="R"/>
<ROW CODIGO="1922990100" DESCRICAO="Outras Restituições" LINHA="#4" LINHA_NUMERO="4" TAG="R"/>
</ROWDATA></DATAPACKET>
)";

// Only three expense codes are listed. 4490520000, the code of ficha 6, is absent, which leaves
// its 7_13 file empty.
const char *const kExpenseList = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="CODIGO" fieldtype="string" WIDTH="30"/><FIELD attrname="DESCRICAO" fieldtype="string" WIDTH="255"/><FIELD attrname="LINHA" fieldtype="string" WIDTH="5"/><FIELD attrname="LINHA_NUMERO" fieldtype="i4"/><FIELD attrname="TAG" fieldtype="string" WIDTH="3"/></FIELDS><PARAMS/></METADATA><ROWDATA>
<ROW CODIGO="3000000000" DESCRICAO="DESPESAS CORRENTES" LINHA="N" LINHA_NUMERO="1" TAG=""/>
<ROW CODIGO="3190110000" DESCRICAO="Vencimentos e Vantagens Fixas" LINHA="#5" LINHA_NUMERO="5" TAG="D"/>
<ROW CODIGO="3390300000" DESCRICAO="Material de Consumo" LINHA="#12" LINHA_NUMERO="12" TAG="D"/>
<ROW CODIGO="3390390000" DESCRICAO="Outros Serviços de Terceiros" LINHA="#13" LINHA_NUMERO="13" TAG="D"/>
</ROWDATA></DATAPACKET>
)";

// Categories map to codes through CONTA_SIOPS_2016 using six-character CATEC values, and both
// years insert the same rows.
QStringList categories()
{
    return {
        QStringLiteral(
            "INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS_2016) VALUES ('319011', 'Vencimentos', '3190110000')"),
        QStringLiteral(
            "INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS_2016) VALUES ('339030', 'Material', '3390300000')"),
        QStringLiteral(
            "INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS_2016) VALUES ('339039', 'Serviços', '3390390000')"),
        QStringLiteral(
            "INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS_2016) VALUES ('449052', 'Equipamentos', '4490520000')"),
    };
}

QString revenue(int ficha, const char *codre, const char *account)
{
    // EXTRA is N for every revenue record. A null account gives SQL NULL, as for the code-less
    // ficha 5.
    return QStringLiteral(
               "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, CONTA_SIOPS_2016) VALUES (%1, 1, '%2', 'N', %3)")
        .arg(ficha)
        .arg(QLatin1String(codre),
             account ? QStringLiteral("'%1'").arg(QLatin1String(account)) : QStringLiteral("NULL"));
}

QString forecast(int ficha, double value)
{
    // Format f with precision 2 prints forecast(1, 1000) as 1000.00. Without the L marker the C
    // locale applies, so the separator is a point.
    return QStringLiteral("INSERT INTO RECORC (FICHA, VALOR) VALUES (%1, %2)").arg(ficha).arg(value, 0, 'f', 2);
}

QString entry(int ficha, double value, const char *date, const char *deductionRecord = nullptr)
{
    // deductionRecord names the record this entry deducts from, and nullptr writes NULL. The
    // separate arg calls fill %2, %3 and %4 in that order.
    return QStringLiteral("INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (%1, %2, %3, '%4')")
        .arg(ficha)
        .arg(deductionRecord ? QLatin1String(deductionRecord) : QLatin1String("NULL"))
        .arg(value, 0, 'f', 2)
        .arg(QLatin1String(date));
}

QString record(int ficha, const char *extra, const char *source, const char *mscKind, const char *subFunction,
               const char *catec, double appropriation)
{
    // The five-argument arg fills %2 to %6 in order: extra, subFunction, the quoted TIPO_MSC or
    // NULL, source and catec. %7 then takes the appropriation. FUNCAO is always 10.
    return QStringLiteral(
               "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, TIPO_MSC, FONTE_STN, CATEC, DOTAC) "
               "VALUES (%1, 1, '%2', '10', '%3', %4, '%5', '%6', %7)")
        .arg(ficha)
        .arg(QLatin1String(extra), QLatin1String(subFunction),
             mscKind ? QStringLiteral("'%1'").arg(QLatin1String(mscKind)) : QStringLiteral("NULL"),
             QLatin1String(source), QLatin1String(catec))
        .arg(appropriation, 0, 'f', 2);
}

QString commitment(int pkemp, int ficha, const char *catec, const char *date, double value)
{
    // Each commitment carries its own CATEC column as well as the record's ficha.
    return QStringLiteral(
               "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CATEC, DATA, VALOR) VALUES (%1, 1, %2, '%3', '%4', %5)")
        .arg(pkemp)
        .arg(ficha)
        .arg(QLatin1String(catec), QLatin1String(date))
        .arg(value, 0, 'f', 2);
}

QString movement(const char *table, int pkemp, const char *date, double value)
{
    // One builder serves both DESLIQ and DESPAG, with the table name spliced into the statement.
    return QStringLiteral("INSERT INTO %1 (PKEMP, DATA, VALOR) VALUES (%2, '%3', %4)")
        .arg(QLatin1String(table))
        .arg(pkemp)
        .arg(QLatin1String(date))
        .arg(value, 0, 'f', 2);
}

QStringList data2019(const QString &sourceSetting)
{
    // sourceSetting goes into SIOPS_FONTE; with S, expense ficha 4 (source 2.001.0000, no
    // TIPO_MSC) falls outside every group. Ficha 4's -400 entry deducts from ficha 3 and ficha 5's
    // -30 from ficha 1, both on codes the state leaves out.
    QStringList s{
        QStringLiteral(
            "INSERT INTO CADCLI (EST, MEXER, CLNT1, SIOPS_FONTE) VALUES ('GO', 2019, 'Município de Teste', '%1')")
            .arg(sourceSetting),
        revenue(1, "11125001", "111250010001"),
        forecast(1, 1000),
        QStringLiteral("INSERT INTO RECORC_ALTERACAO (FICHA, DATA, VALOR) VALUES (1, '10.03.2019', 200)"),
        entry(1, 150.25, "15.01.2019"),
        entry(1, 300.10, "20.04.2019"),
        entry(1, 50, "15.12.2019"),
        revenue(2, "11125002", "111250010002"),
        forecast(2, 500),
        entry(2, 99.99, "10.02.2019"),
        revenue(3, "17180101", "1718010100"),
        forecast(3, 10000),
        entry(3, 2000, "10.01.2019"),
        entry(3, 2500, "10.11.2019"),
        revenue(4, "95171801", "1718010100"),
        entry(4, -400, "10.01.2019", "3"),
        revenue(5, "93112500", nullptr),
        entry(5, -30, "20.01.2019", "1"),
        revenue(6, "19999999", "9999999999"),
        forecast(6, 70),
        entry(6, 7, "05.01.2019"),
    };
    s << categories();
    // Ficha 10 has a null TIPO_MSC and source 1.001.0001 yet maps to 3190110000. The XX kind of
    // ficha 9 and sub-function 392 of ficha 5 keep those records out of every file.
    s << record(1, "N", "1.001.0000", "N", "301", "319011", 1000)
      << record(10, "N", "1.001.0001", nullptr, "301", "319011", 0)
      << record(7, "N", "1.001.0000", "N", "301", "339030", 200)
      << record(2, "N", "1.001.0000", "SD", "301", "339030", 500)
      << record(3, "N", "1.214.0000", "N", "122", "339030", 2000)
      << record(4, "N", "2.001.0000", nullptr, "302", "319011", 300)
      << record(5, "N", "1.001.0000", "N", "392", "319011", 50)
      << record(6, "N", "1.220.0000", "N", "302", "449052", 100)
      << record(9, "N", "1.001.0000", "XX", "301", "319011", 10)
      << record(11, "S", "1.290.0000", "N", "305", "339030", 0);
    // The changes raise ficha 1 from 1000 to 1100 and lower ficha 3 from 2000 to 1800.
    s << QStringLiteral("INSERT INTO DESALT (FICHA, DATA, VALOR) VALUES (1, '15.01.2019', 100)")
      << QStringLiteral("INSERT INTO DESALT (FICHA, DATA, VALOR) VALUES (3, '01.06.2019', -200)");
    // Commitment 1 (400) is fully liquidated on 15.01 and paid on 20.02. Commitment 2 (250.50) is
    // only partly liquidated, 100, and stays unpaid.
    s << commitment(1, 1, "319011", "10.01.2019", 400) << movement("DESLIQ", 1, "15.01.2019", 400)
      << movement("DESPAG", 1, "20.02.2019", 400);
    s << commitment(2, 1, "319011", "10.03.2019", 250.50) << movement("DESLIQ", 2, "10.04.2019", 100);
    s << commitment(3, 2, "339030", "05.02.2019", 120) << movement("DESLIQ", 3, "06.02.2019", 120)
      << movement("DESPAG", 3, "07.03.2019", 120);
    // Commitment 4 carries three different amounts: 1000 committed, 600 liquidated and 500 paid.
    s << commitment(4, 3, "339030", "15.01.2019", 1000) << movement("DESLIQ", 4, "20.01.2019", 600)
      << movement("DESPAG", 4, "25.01.2019", 500);
    // Commitments 5, 7 and 8 get no liquidation or payment. Commitment 8 falls on the
    // extra-budgetary ficha 11.
    s << commitment(5, 6, "449052", "10.02.2019", 80);
    s << commitment(7, 10, "319011", "10.06.2019", 60);
    s << commitment(8, 11, "339030", "01.07.2019", 33.33);
    return s;
}

QStringList data2020()
{
    // Holds forecasts and appropriations only. Revenue ficha 9 and expense ficha 12 (339039) have
    // no 2019 row, so the notes keep them out of the files.
    QStringList s{
        QStringLiteral(
            "INSERT INTO CADCLI (EST, MEXER, CLNT1, SIOPS_FONTE) VALUES ('GO', 2020, 'Município de Teste', 'N')"),
        revenue(1, "11125001", "111250010001"),
        forecast(1, 1100),
        revenue(3, "17180101", "1718010100"),
        forecast(3, 11000),
        revenue(9, "19220101", "1922990100"),
        forecast(9, 800),
    };
    s << categories();
    s << record(1, "N", "1.001.0000", "N", "301", "319011", 1300)
      << record(2, "N", "1.001.0000", "SD", "301", "339030", 700)
      << record(12, "N", "1.001.0000", "N", "301", "339039", 999);
    return s;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The bytes are written as given, and Truncate replaces any earlier content.
    file.write(bytes);
}

} // namespace

namespace Impt {
const QString revenue = QStringLiteral("Previsão e Execução das Receitas Orçamentárias.IMPT");

// Takes a source in 3..10 and a sub-function in 11..18, each indexing its eight-entry table after
// subtracting the first valid value. For example, expense(4, 12) ends in "Impostos_Subfunção - 301
// Atenção Básica.IMPT". Values outside those ranges index past the tables.
QString expense(int source, int subFunction)
{
    static const char *const sources[] = {"Recursos Ordinários_Subfunção ", "Impostos_Subfunção - ",
                                          "SUS Federal_Subfunção - ",       "SUS Estadual_Subfunção - ",
                                          "Convênios_Subfunção - ",         "Op Créditos_Subfunção - ",
                                          "Royalties_Subfunção - ",         "Outras Fontes_Subfunção - "};
    static const char *const subFunctions[] = {"Administrativas",
                                               "301 Atenção Básica",
                                               "302 Assistência Hospitalar Ambulatorial",
                                               "303 Suporte Profilático Terapêutico",
                                               "304 Vigilância sanitária",
                                               "305 Vigilância Epidemiológica",
                                               "306 Alimentação Nutrição",
                                               "Informações complementares"};
    // fromUtf8 reads the table texts as UTF-8 before they are joined to the fixed prefix and the
    // .IMPT suffix.
    return QStringLiteral("Previsão e Execução das Despesas Orçamentárias_Fonte - ")
           + QString::fromUtf8(sources[source - 3]) + QString::fromUtf8(subFunctions[subFunction - 11])
           + QStringLiteral(".IMPT");
}
}

BimonthlyFixture::BimonthlyFixture(const QString &sourceSetting, bool withNextYear)
{
    install.writeLocalIni(QStringLiteral("2019"));
    m_path2019 = install.addYearDatabase(2019);
    runSql(m_path2019, data2019(sourceSetting));
    if (withNextYear) {
        // Both year paths are kept here, unlike in AnnualFixture.
        m_path2020 = install.addYearDatabase(2020);
        runSql(m_path2020, data2020());
    }
    // The folder is created before writing, as QFile does not create it. The list names carry
    // 2018.
    QDir().mkpath(quadrel());
    writeFile(quadrel() + QStringLiteral("SIOPS_RECEITA_2018.XML"), kRevenueList);
    writeFile(quadrel() + QStringLiteral("SIOPS_DESPESA_2018.XML"), kExpenseList);
    QDir().mkpath(dataFolder());
}

BimonthlyFixture::~BimonthlyFixture()
{
    // The destructor goes through closeModule, the same step a test can call earlier to drop the
    // module.
    closeModule();
}

void BimonthlyFixture::openModule()
{
    m_module = std::make_unique<Tdm>();
    // Set after the module is built, fixing the working year at 2019.
    ANO_EXERCICIO = 2019;
}

void BimonthlyFixture::closeModule()
{
    m_module.reset();
}

QString BimonthlyFixture::quadrel() const
{
    return WindowsPath::toLocal(install.meruFolder() + QStringLiteral("QUADREL/"));
}

QString BimonthlyFixture::dataFolder() const
{
    return WindowsPath::toLocal(install.meruFolder() + QStringLiteral("ARQ2019/"));
}

QStringList BimonthlyFixture::outputFiles() const
{
    // Files and Dirs without Hidden: hidden entries are not listed, unlike in
    // AnnualFixture::outputFiles.
    QStringList names = QDir(m_output.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

QByteArray BimonthlyFixture::outputFile(const QString &name) const
{
    QFile file(output() + name);
    // An unopenable output file reads as the text <missing>.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

QByteArray BimonthlyFixture::golden(const QString &name)
{
    // MERU_SOURCE_DIR is joined to the golden path by literal concatenation, so expected files are
    // read straight from the source tree.
    QFile file(QStringLiteral(MERU_SOURCE_DIR "/tests/siops/export/golden/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing golden " + name.toUtf8() + ">";
    return file.readAll();
}
