/*
 * Builds a scratch installation for the SIOPS code-list tests and writes list files into its
 * auxiliary-tables folder in either XML datapacket layout. The constructor fixes the folder and
 * seeds it with the two 2018 demo lists. write2018 and writeOlder render rows into their layout
 * and pass the UTF-8 bytes to writeText, through which every file write goes.
 */
#include "siops/support/CodeListTestSupport.h"

#include <QFile>

#include "data/InstallationPaths.h"
#include "platform/WindowsPath.h"

namespace {

// Escapes &, <, > and double quotes, so a description such as A "B" & C stays inside its
// attribute.
QString attribute(const QString &value)
{
    return value.toHtmlEscaped();
}

}

CodeListInstallation::CodeListInstallation()
{
    // The local ini for 2019 is written first; the TD folder is then kept in local form with a
    // trailing slash, which path() relies on.
    m_installation.writeLocalIni(QStringLiteral("2019"));
    m_quadrel = WindowsPath::toLocal(RetornaCaminho(QStringLiteral("TD")));
    for (const char *name : {"SIOPS_RECEITA_2018.XML", "SIOPS_DESPESA_2018.XML"})
        QFile::copy(QStringLiteral(MERU_SOURCE_DIR "/demo/quadrel/") + QLatin1String(name), path(QLatin1String(name)));
}

void CodeListInstallation::writeText(const QString &fileName, const QByteArray &text) const
{
    QFile file(path(fileName));
    // Truncate replaces any earlier file of the same name.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

void CodeListInstallation::write2018(const QString &fileName, const std::vector<Row> &rows) const
{
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" "
        "WIDTH=\"255\"/><FIELD attrname=\"LINHA\" fieldtype=\"string\" WIDTH=\"5\"/><FIELD attrname=\"LINHA_NUMERO\" "
        "fieldtype=\"i4\"/><FIELD attrname=\"TAG\" fieldtype=\"string\" WIDTH=\"3\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n");
    // LINHA_NUMERO counts rows from 1 in the order given: three rows get 1, 2 and 3.
    int number = 0;
    // The string-only arg fills %1 to %3; the count then takes %4 and the tag %5, the lowest
    // placeholders left.
    for (const Row &row : rows)
        text += QStringLiteral("<ROW CODIGO=\"%1\" DESCRICAO=\"%2\" LINHA=\"%3\" LINHA_NUMERO=\"%4\" TAG=\"%5\"/>\n")
                    .arg(attribute(row.code), attribute(row.description), attribute(row.marker))
                    .arg(++number)
                    .arg(attribute(row.tag));
    writeText(fileName, (text + QStringLiteral("</ROWDATA></DATAPACKET>\n")).toUtf8());
}

void CodeListInstallation::writeOlder(const QString &fileName, const std::vector<Row> &rows) const
{
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"CODIGO\" fieldtype=\"string\" "
        "WIDTH=\"30\"/><FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"255\"/><FIELD attrname=\"CHAVE\" "
        "fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"TAG\" fieldtype=\"string\" WIDTH=\"30\"/></FIELDS><PARAMS/>"
        "</METADATA><ROWDATA>\n");
    // Every row is written with TIPO "R", and the marker goes to CHAVE.
    for (const Row &row : rows)
        text += QStringLiteral("<ROW TIPO=\"R\" CODIGO=\"%1\" DESCRICAO=\"%2\" CHAVE=\"%3\" TAG=\"%4\"/>\n")
                    .arg(attribute(row.code), attribute(row.description), attribute(row.marker), attribute(row.tag));
    writeText(fileName, (text + QStringLiteral("</ROWDATA></DATAPACKET>\n")).toUtf8());
}
