// libFuzzer entry for the data-packet reader: any input must either give a
// packet or raise a DatasetError, never crash or hang.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "dataset/DataPacketReader.h"
#include "dataset/DataPacketWriter.h"
#include "dataset/DatasetError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        DataPacket packet = DataPacketReader::read(bytes, QStringLiteral("fuzz.xml"));
        // What was read must write and read back.
        DataPacketReader::read(DataPacketWriter::write(packet), QStringLiteral("fuzz-again.xml"));
    } catch (const DatasetError &) {}
    return 0;
}
