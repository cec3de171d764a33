#pragma once

#include <QByteArray>
#include <QString>

#include "dataset/DataPacket.h"

// Writes an XML data packet that DataPacketReader and the platform's client
// datasets read: UTF-8 declared, every character beyond ASCII written as a
// character reference so that the file reads the same whatever encoding a
// reader assumes. Rows of a change log carry RowState (4 inserted, 2 deleted,
// 1 + 8 the original and the new values of a modified row), and the PARAMS
// element lists them in CHANGE_LOG.
class DataPacketWriter
{
public:
    static QByteArray write(const DataPacket &packet);
    // Replaces the file only once the whole packet is written.
    static void writeFile(const QString &path, const DataPacket &packet);
};
