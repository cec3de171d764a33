/*
 * Writes and reads relation files through a ClientDataSet used as the packet. Both operations
 * close the packet and give it the same two text fields before creating or loading it, so a
 * written file and a loaded one share one layout.
 */
#include "siops/relate/RelationFile.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DetachedControls.h"

const QString RelationFile::CodeColumn = QStringLiteral("CONTA_SIOPS_2016");
const QString RelationFile::AccountColumn = QStringLiteral("CODIGO");

std::vector<FieldDef> RelationFile::fields()
{
    return {FieldDef::text(CodeColumn, 30), FieldDef::text(AccountColumn, 30)};
}

QString RelationFile::withXmlSuffix(const QString &fileName)
{
    // "data" becomes "data.xml". "Data.XML" and "a.xml.bak" stay as they are, because the test is
    // a case-blind search anywhere in the name.
    if (fileName.toUpper().contains(QLatin1String(".XML")))
        return fileName;
    return fileName + QStringLiteral(".xml");
}

int RelationFile::write(ClientDataSet &tab, const QString &accountField, ClientDataSet &packet, const QString &path)
{
    packet.Close();
    packet.FieldDefs() = fields();
    packet.setPersistentFields(true);
    packet.CreateDataSet();
    Field &packetCode = packet.FieldByName(CodeColumn);
    Field &packetAccount = packet.FieldByName(AccountColumn);
    int written = 0;
    {
        const DetachedControls detached(tab);
        Field &code = tab.FieldByName(CodeColumn);
        Field &account = tab.FieldByName(accountField);
        for (tab.First(); !tab.Eof(); tab.Next()) {
            // Records without a code are not written, so the count can be lower than the tab's
            // record count.
            if (code.AsString().isEmpty())
                continue;
            packet.Append();
            packetCode.setAsString(code.AsString());
            packetAccount.setAsString(account.AsString());
            packet.Post();
            ++written;
        }
        // The tab is moved back to its first record while it is still detached, before detached
        // goes out of scope.
        tab.First();
    }
    packet.SaveToFile(path);
    return written;
}

void RelationFile::load(ClientDataSet &packet, const QString &path)
{
    packet.Close();
    packet.FieldDefs() = fields();
    packet.setPersistentFields(true);
    packet.LoadFromFile(path);
}
