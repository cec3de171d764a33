/*
 * Builds a benchmark installation from generated data. installation() writes the settings file and
 * returns the base folder. fillScript or manyCodesScript produce the SQL that
 * BenchTools::makeDatabase runs into each year's database, and codeList, olderList and codes write
 * the code lists the records are related to. Both scripts switch the statement terminator to ^ at
 * their start and rely on closing(), appended last, to refresh index statistics, switch it back
 * and commit. All values come from MOD of the loop counter, so the same parameters always give the
 * same data.
 */
#include "SyntheticMunicipality.h"

#include "BenchTools.h"

#include <chrono>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// The sizes of the generated data. build reports them and fillScript sizes its loops with them:
// the revenue and expense records go into both years, while the entries and commitments go only
// into the database built with movements.
const int SyntheticMunicipality::revenueRecords = 2000;
const int SyntheticMunicipality::revenueEntries = 200000;
const int SyntheticMunicipality::expenseRecords = 50000;
const int SyntheticMunicipality::commitments = 100000;

namespace {

// Local copies, passed into the script templates with arg().
const int kRevenueRecords = SyntheticMunicipality::revenueRecords;
const int kRevenueEntries = SyntheticMunicipality::revenueEntries;
const int kExpenseRecords = SyntheticMunicipality::expenseRecords;
const int kCommitments = SyntheticMunicipality::commitments;

const char *const kDecodes =
    "DECODE(MOD(:I, 10), 0, '122', 1, '301', 2, '302', 3, '303', 4, '304', 5, '305', 6, '306', 7, '392', 8, "
    "'131', '301')";
// An SQL expression that cycles the counter through thirteen cases, the last falling to the
// default, to pick each expense record's FONTE_STN.
const char *const kSources =
    "DECODE(MOD(:I, 13), 0, '1.001.0000', 1, '1.211.0000', 2, '1.214.0000', 3, '1.215.0000', 4, '1.213.0000', 5, "
    "'1.220.0000', 6, '1.230.0000', 7, '1.240.0000', 8, '1.290.0000', 9, '2.001.0000', 10, '1.001.0001', 11, "
    "'1.002.0000', '1.001.0000')";

// The script that fills one year's database: revenue records with forecasts
// and entries (deductions and FUNDEB among them), expense categories and records
// of function 10, and for the current year commitments with their liquidations
// and payments.
// Index statistics as a maintained database has them; those of the empty template
// would make the procedures scan whole tables for every record.
QString closing()
{
    // This runs inside the ^ terminator that the calling script set, then restores ; so that the
    // final COMMIT ends with the usual terminator.
    return QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || :N; "
        "END^\n"
        "SET TERM ; ^\nCOMMIT;\n");
}

// Returns one year's fill script. movements adds the entries, commitments, liquidations, payments
// and DESALT rows, and revenueCodes sets how many '17' codes the revenue records cycle through.
// Records 1 to 1800 get '11' codes and the relation '17' followed by MOD(I, revenueCodes). Records
// 1801 to 1900 get '93' codes and no relation, and records 1901 to 2000 get '95' codes. For
// example, with 60 codes, record 61 relates to 1700000001.
QString fillScript(int year, bool movements, int revenueCodes)
{
    // Without the switched terminator, the semicolons inside the EXECUTE BLOCK would end the
    // statement early.
    QString s = QStringLiteral("SET TERM ^ ;\n");
    s += QStringLiteral(
             "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
             "INSERT INTO CADCLI (EST, MEXER, CLNT1, SIOPS_FONTE) VALUES ('GO', %1, 'Município Sintético', 'N');\n"
             "WHILE (:I < 40) DO BEGIN\n"
             "  INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS_2016, CONTA_SIOPS) VALUES ('3390' || LPAD(:I, 2, '0'), "
             "'Categoria ' || :I, '33' || LPAD(:I, 8, '0'), '33' || LPAD(:I, 8, '0'));\n"
             "  I = I + 1; END\n"
             "I = 1;\n"
             "WHILE (:I <= %2) DO BEGIN\n"
             "  INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, CONTA_SIOPS_2016) VALUES (:I, MOD(:I, 5) + 1, "
             "  CASE WHEN :I > %2 - 100 THEN '95' WHEN :I > %2 - 200 THEN '93' ELSE '11' END || LPAD(:I, 6, '0'), 'N', "
             "  CASE WHEN :I > %2 - 200 AND :I <= %2 - 100 THEN NULL ELSE '17' || LPAD(MOD(:I, %6), 8, '0') END);\n"
             "  INSERT INTO RECORC (FICHA, VALOR) VALUES (:I, MOD(:I * 7919, 100000) + 0.37);\n"
             "  IF (:I <= %2 - 200 AND MOD(:I, 6) = 0) THEN\n"
             "    INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, CONTA_SIOPS) VALUES (:I, "
             "    '11' || LPAD(:I, 6, '0'), '95' || LPAD(:I, 6, '0'), -(MOD(:I * 31, 5000) + 0.5), "
             "    '95' || LPAD(MOD(:I, 20), 8, '0'));\n"
             "  I = I + 1; END\n"
             "I = 1;\n"
             "WHILE (:I <= %3) DO BEGIN\n"
             "  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, TIPO_MSC, FONTE_STN, CATEC, DOTAC) "
             "  VALUES (:I, MOD(:I, 5) + 1, 'N', CASE WHEN MOD(:I, 10) = 9 THEN '04' ELSE '10' END, %4, "
             "  DECODE(MOD(:I, 7), 0, 'SD', 1, NULL, 'N'), %5, '3390' || LPAD(MOD(:I / 3, 40), 2, '0'), "
             "  MOD(:I * 31, 100000) / 10.0);\n"
             "  I = I + 1; END\n")
             .arg(year)
             .arg(kRevenueRecords)
             .arg(kExpenseRecords)
             .arg(QLatin1String(kDecodes), QLatin1String(kSources))
             .arg(revenueCodes);
    if (movements) {
        s +=
            QStringLiteral(
                "I = 1;\n"
                "WHILE (:I <= %1) DO BEGIN\n"
                "  IF (MOD(:I, 10) = 0) THEN\n"
                "    INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (%2 - 199 + MOD(:I, 100), "
                "    MOD(:I, %2 - 200) + 1, -(MOD(:I, 500) + 0.5), DATEADD(MOD(:I, 365) DAY TO DATE '2019-01-01'));\n"
                "  ELSE IF (MOD(:I, 10) = 5) THEN\n"
                "    INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (%2 - 99 + MOD(:I, 100), "
                "    MOD(:I, %2 - 200) + 1, -(MOD(:I, 700) + 0.25), DATEADD(MOD(:I, 365) DAY TO DATE '2019-01-01'));\n"
                "  ELSE\n"
                "    INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (MOD(:I, %2 - 200) + 1, MOD(:I * 37, 10000) / 100.0 + 1, "
                "    DATEADD(MOD(:I, 365) DAY TO DATE '2019-01-01'));\n"
                "  I = I + 1; END\n"
                "I = 1;\n"
                "WHILE (:I <= %3) DO BEGIN\n"
                "  INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CATEC, DATA, VALOR) VALUES (:I, 1, MOD(:I * 17, %4) + 1, "
                "  '3390' || LPAD(MOD((MOD(:I * 17, %4) + 1) / 3, 40), 2, '0'), DATEADD(MOD(:I, 360) DAY TO DATE '2019-01-01'), "
                "  MOD(:I * 13, 5000) + 0.25);\n"
                "  IF (MOD(:I, 5) <> 0) THEN\n"
                "    INSERT INTO DESLIQ (PKEMP, DATA, VALOR) VALUES (:I, DATEADD(MOD(:I, 360) + 3 DAY TO DATE '2019-01-01'), "
                "    CASE WHEN MOD(:I, 4) = 0 THEN (MOD(:I * 13, 5000) + 0.25) / 2 ELSE MOD(:I * 13, 5000) + 0.25 END);\n"
                "  IF (MOD(:I, 3) <> 0) THEN\n"
                "    INSERT INTO DESPAG (PKEMP, DATA, VALOR) VALUES (:I, DATEADD(MOD(:I, 360) + 5 DAY TO DATE '2019-01-01'), "
                "    (MOD(:I * 13, 5000) + 0.25) / 2);\n"
                "  IF (MOD(:I, 20) = 0) THEN\n"
                "    INSERT INTO DESALT (FICHA, DATA, VALOR) VALUES (MOD(:I * 17, %4) + 1, "
                "    DATEADD(MOD(:I, 360) DAY TO DATE '2019-01-01'), MOD(:I, 900) - 300);\n"
                "  I = I + 1; END\n")
                .arg(kRevenueEntries)
                .arg(kRevenueRecords)
                .arg(kCommitments)
                .arg(kExpenseRecords);
    }
    // The older relation column, which the annual files read, holds the same codes.
    s += QStringLiteral("UPDATE RECDIS SET CONTA_SIOPS = CONTA_SIOPS_2016;\n");
    // END^ closes the EXECUTE BLOCK opened at the start, so the UPDATE above runs after every
    // insert.
    return s + QStringLiteral("END^\n") + closing();
}

// Writes a newer-layout data packet listing the prefix followed by eight digits, for 0 up to codes
// - leaveOut - 1, so the last leaveOut codes of the range are absent. For example, codeList("17",
// 60, 5) stops at 1700000054, while records still relate to 55 through 59.
QByteArray codeList(const QString &prefix, int codes, int leaveOut)
{
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA>"
        "<FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"DESCRICAO\" "
        "fieldtype=\"string\" WIDTH=\"255\"/><FIELD attrname=\"LINHA\" fieldtype=\"string\" WIDTH=\"5\"/>"
        "<FIELD attrname=\"LINHA_NUMERO\" fieldtype=\"i4\"/><FIELD attrname=\"TAG\" fieldtype=\"string\" "
        "WIDTH=\"3\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n";
    // A leaveOut at or above codes leaves ROWDATA empty.
    for (int i = 0; i < codes - leaveOut; ++i)
        xml += QStringLiteral(
                   "<ROW CODIGO=\"%1%2\" DESCRICAO=\"Código %2\" LINHA=\"#%3\" LINHA_NUMERO=\"%3\" TAG=\"X\"/>\n")
                   .arg(prefix)
                   .arg(i, 8, 10, QLatin1Char('0'))
                   .arg(i)
                   .toUtf8();
    return xml + "</ROWDATA></DATAPACKET>\n";
}

// An older-layout list (TIPO, CODIGO, DESCRICAO, CHAVE, TAG) of the given codes.
QByteArray olderList(const QString &type, const QStringList &codes)
{
    QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                     "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"CODIGO\" "
                     "fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" "
                     "WIDTH=\"255\"/><FIELD attrname=\"CHAVE\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD "
                     "attrname=\"TAG\" fieldtype=\"string\" WIDTH=\"30\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n";
    // CHAVE numbers the rows from #1 in the order of codes.
    for (int i = 0; i < codes.size(); ++i)
        xml += QStringLiteral("<ROW TIPO=\"%1\" CODIGO=\"%2\" DESCRICAO=\"Código %2\" CHAVE=\"#%3\" TAG=\"X\"/>\n")
                   .arg(type, codes[i])
                   .arg(i + 1)
                   .toUtf8();
    return xml + "</ROWDATA></DATAPACKET>\n";
}

// Returns the prefix followed by 0 to count - 1, each zero-padded to eight digits. This is the
// same form the scripts build with LPAD(..., 8, '0'); for example, codes("11", 2) gives 1100000000
// and 1100000001. A count of 0 gives an empty list.
QStringList codes(const QString &prefix, int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << prefix + QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
    return result;
}

// One revenue record a code, each with its forecast: codes 11 followed by the even numbers up to 2 x codes.
QString manyCodesScript(int year, int codes)
{
    return QStringLiteral(
               "SET TERM ^ ;\n"
               "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
               "INSERT INTO CADCLI (EST, MEXER, CLNT1, SIOPS_FONTE) VALUES ('GO', %1, 'Município Sintético', 'N');\n"
               "WHILE (:I <= %2) DO BEGIN\n"
               "  INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, CONTA_SIOPS) VALUES (:I, 1, '11' || LPAD(:I, 8, '0'), "
               "  'N', '11' || LPAD(:I * 2, 8, '0'));\n"
               "  INSERT INTO RECORC (FICHA, VALOR) VALUES (:I, MOD(:I * 7919, 100000) + 0.37);\n"
               "  I = I + 1; END\n"
               "END^\n")
               .arg(year)
               .arg(codes)
           + closing();
}

// Truncates any existing file and stops the program with qFatal when the file will not open or the
// write comes up short.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// "MERU.INI" in work for a local installation of 2019 under work/MERU_8/, which it returns.
QString installation(const QString &work)
{
    // base ends in a slash so that callers can append ARQ2019/ and the like directly; only work
    // itself is created here.
    const QString base = work + QStringLiteral("/MERU_8/");
    QDir().mkpath(work);
    writeFile(
        work + QStringLiteral("/MERU.INI"),
        QStringLiteral("[MERU]\r\nAno=2019\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n").arg(base).toUtf8());
    return base;
}

} // namespace

// Both years get count records, and the older list holds codes 0 to 2 × count, so only the even
// codes from 2 to 2 × count are related. For example, count 3 lists 1100000000 to 1100000006 and
// relates 02, 04 and 06.
void SyntheticMunicipality::buildManyRevenueCodes(const QString &work, int count)
{
    const QString base = installation(work);
    BenchTools::makeDatabase(base + QStringLiteral("ARQ2019/MERU2019.FDB"), manyCodesScript(2019, count));
    BenchTools::makeDatabase(base + QStringLiteral("ARQ2020/MERU2020.FDB"), manyCodesScript(2020, count));
    QDir().mkpath(base + QStringLiteral("QUADREL"));
    writeFile(base + QStringLiteral("QUADREL/SIOPS_RECEITA_2016.XML"),
              olderList(QStringLiteral("3"), codes(QStringLiteral("11"), 2 * count + 1)));
}

// Only the 2019 database gets movements. The lists hold a fixed 60 revenue and 40 expense codes
// whatever revenueCodes is. The 2018 lists leave out the last five and the last four, while the
// 2016 lists hold them all.
void SyntheticMunicipality::build(const QString &work, int revenueCodes)
{
    std::printf("generating: %d revenue entries over %d records of %d codes, %d expense records, %d commitments...\n",
                revenueEntries, revenueRecords, revenueCodes, expenseRecords, commitments);
    // Flushing makes the line appear before the long build, even when stdout is not a terminal.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const QString base = installation(work);
    BenchTools::makeDatabase(base + QStringLiteral("ARQ2019/MERU2019.FDB"), fillScript(2019, true, revenueCodes));
    BenchTools::makeDatabase(base + QStringLiteral("ARQ2020/MERU2020.FDB"), fillScript(2020, false, revenueCodes));
    const QString quadrel = base + QStringLiteral("QUADREL/");
    QDir().mkpath(quadrel);
    QDir().mkpath(base + QStringLiteral("ARQ2019"));
    writeFile(quadrel + QStringLiteral("SIOPS_RECEITA_2018.XML"), codeList(QStringLiteral("17"), 60, 5));
    writeFile(quadrel + QStringLiteral("SIOPS_DESPESA_2018.XML"), codeList(QStringLiteral("33"), 40, 4));
    // The twenty '95' codes are the relations of the forecast deductions.
    writeFile(quadrel + QStringLiteral("SIOPS_RECEITA_2016.XML"),
              olderList(QStringLiteral("3"), codes(QStringLiteral("17"), 60) + codes(QStringLiteral("95"), 20)));
    writeFile(quadrel + QStringLiteral("SIOPS_DESPESA_2016.XML"),
              olderList(QStringLiteral("1"), codes(QStringLiteral("33"), 40)));
    // These nine codes are exactly the ones kDecodes produces.
    writeFile(quadrel + QStringLiteral("SIOPS_DESPESA_SUB_2016.XML"),
              olderList(QStringLiteral("5"), {QStringLiteral("122"), QStringLiteral("131"), QStringLiteral("301"),
                                              QStringLiteral("302"), QStringLiteral("303"), QStringLiteral("304"),
                                              QStringLiteral("305"), QStringLiteral("306"), QStringLiteral("392")}));
    std::printf("generated in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::fflush(stdout);
}
