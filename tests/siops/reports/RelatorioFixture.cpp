/*
 * Prepares the report tests' databases and regional settings around a TdmRelatorio, and prints one
 * report the way the dialog asks for it. The constructor saves the default locale and replaces it.
 * It adds the reports' rows to the 2019 database, and a dotation to the 2020 one when asked. It
 * then opens the base module, sets the next-year flag and makes the report module. The destructor
 * undoes the global state in the reverse order. print fills the module's period fields from a
 * bimester, clears the recorded messages and runs IMPRIMIR.
 */
#include "RelatorioFixture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "data/BaseDados.h"
#include "data/GeneralRoutines.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"

// Tests read this to check that the printed name is a cut-down prefix of it.
const QString RelatorioFixture::longSourceName =
    QStringLiteral("Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de "
                   "Manutenção das Ações e Serviços Públicos de Saúde");

namespace {
// A logo wider than its 18 x 17.5 mm box, as a binary literal.
QString logo()
{
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(QColor(0x2E, 0x7D, 0x32));
    QPainter painter(&image);
    painter.fillRect(10, 8, 40, 14, Qt::white);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The 60 x 30 image goes in as PNG bytes written in hex inside x'…', which the LOGO INSERT
    // below takes as a binary value.
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(png.toHex()));
}
}

RelatorioFixture::RelatorioFixture(const QString &sourceSetting, bool withNextYear, const QLocale &regional)
    : base(sourceSetting, withNextYear)
    , m_previous(QLocale())
{
    QLocale::setDefault(regional);
    runSql(base.path2019(),
           {QStringLiteral("UPDATE CADCLI SET ENDERE = 'Rua Goiás, 100 - Centro', CGC = '01.234.567/0001-89'"),
            QStringLiteral("INSERT INTO LOGO (LOGO, MOSTRA) VALUES (%1, 'S')").arg(logo()),
            QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.001.0000', 'Recursos Ordinários')"),
            QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.214.0000', '%1')").arg(longSourceName),
            QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.290.0000', 'Outros Recursos Vinculados "
                           "à Saúde')"),
            QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'Administração Geral')"),
            QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'Atenção Básica')"),
            QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('302', 'Assistência Hospitalar e "
                           "Ambulatorial')"),
            QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('305', 'Vigilância Epidemiológica')")});
    // This runs only when the next year's database is wanted. Ficha 13 gives entity 2 a dotation
    // of 200 on the key of ficha 1 (1.001.0000, 301, 319011).
    if (withNextYear)
        runSql(path2020(), {QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, TIPO_MSC, "
                                           "FONTE_STN, CATEC, DOTAC) VALUES (13, 2, 'N', '10', '301', 'N', "
                                           "'1.001.0000', '319011', 200)")});
    // The report module is made last, after the base module is open and the next-year flag matches
    // the fixture.
    base.openModule();
    BASE_SEGUINTE_OK = withNextYear;
    module = std::make_unique<TdmRelatorio>();
}

RelatorioFixture::~RelatorioFixture()
{
    // Teardown runs in the reverse order of construction: the report module first, then the global
    // flag and locale.
    module.reset();
    BASE_SEGUINTE_OK = false;
    QLocale::setDefault(m_previous);
}

QString RelatorioFixture::path2020() const
{
    return base.install.meruFolder() + QStringLiteral("ARQ2020/MERU2020.FDB");
}

QStringList RelatorioFixture::print(const QString &relatorio, int bimester)
{
    // The bimester's last month: bimester 3 gives month 6, bimester 6 gives month 12, and dataFim
    // is that month's last day.
    const int month = 2 * bimester;
    module->relatorio = relatorio;
    module->BIMESTRE = QString::number(bimester);
    module->dataIni = QDate(2019, 1, 1);
    module->dataFim = QDate(2019, month, UltimoDiaMes(month, 2019));
    module->DTF_R = module->dataFim.toString(QStringLiteral("dd.MM.yyyy"));
    module->ANO = QStringLiteral("2019");
    // The returned texts are then only the boxes of this print, not of earlier ones.
    RecordingMessageService::current().clear();
    module->IMPRIMIR();
    return RecordingMessageService::current().texts();
}
