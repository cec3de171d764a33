#pragma once

#include <QByteArray>
#include <QString>

#include "dataset/DataPacket.h"

// Reads an XML data packet: DATAPACKET / METADATA / FIELDS / FIELD (attrname,
// fieldtype, WIDTH, SUBTYPE, required, readonly) and ROWDATA / ROW with one
// attribute per column, absent for null, and RowState for rows of a change log.
// The text is UTF-8 unless the XML declaration names another encoding; a packet
// without a declaration that is not valid UTF-8 is read as Windows-1252, as
// older writers left it. Anything that is not such a packet, or a value that
// does not fit its column, raises a DatasetError naming the file.
class DataPacketReader
{
public:
    // A missing file, one that cannot be opened and one that is no regular
    // file (a pipe, a device, a folder) raise a DatasetError naming it too.
    static DataPacket readFile(const QString &path);
    // fileName only names the source in messages.
    static DataPacket read(const QByteArray &bytes, const QString &fileName);
};
