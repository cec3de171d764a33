/*
 * Parses and rewrites a zip archive kept whole in a byte array. The constructor finds the
 * end-of-central-directory record at the very end and walks the central directory. For each member
 * it keeps only the name and the offsets of its central record and local header. member() and
 * replace() read sizes, method and CRC from those offsets when they need them. replace() rebuilds
 * the whole array and then calls readDirectory() again, so the entries and the validity flag
 * describe the current bytes. All multi-byte fields are little-endian and go through read() and
 * put().
 */
#include "report/ZipArchive.h"

#include <algorithm>

#include <QHash>

#include <zlib.h>

namespace {
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
// Fixed part of each record, before its variable name, extra field and comment.
constexpr qsizetype kLocalSize = 30;
constexpr qsizetype kCentralSize = 46;
constexpr qsizetype kEndSize = 22;
constexpr quint16 kDeflated = 8;
constexpr quint16 kStored = 0;
// General-purpose flag meaning CRC and sizes follow the data instead of sitting in the header; a
// replaced member has it cleared because its header then carries them.
constexpr quint16 kDataDescriptorFlag = 0x0008;

// Central record fields
constexpr qsizetype kFlags = 8, kMethod = 10, kCrc = 16, kPackedSize = 20, kSize = 24, kNameLength = 28,
                    kExtraLength = 30, kCommentLength = 32, kLocalOffset = 42;
// A local header holds the same fields from the flags to the extra length, two bytes earlier.
constexpr qsizetype inLocalHeader(qsizetype centralField)
{
    // The central flags field at 8 becomes 6 in a local header, and the name length at 28 becomes
    // 26.
    return centralField - 2;
}
// End of central directory fields
constexpr qsizetype kEntries = 10, kDirectorySize = 12, kDirectoryOffset = 16;

// Builds a little-endian field starting from its highest byte: width 2 over the bytes 0x34, 0x12
// gives 0x1234. It does no bounds check of its own.
quint32 read(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// Inverse of read(), lowest byte first: writing 0x1234 with width 2 stores 0x34 then 0x12. The
// array must already reach at + width.
void put(QByteArray &bytes, qsizetype at, quint32 value, int width)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        bytes[at + i] = char(value & 0xFF);
}

// True when size bytes from at lie inside the array. Comparing at with size() minus size avoids
// the overflow that at + size could reach. Example: 100 bytes, at 80, size 30 gives 80 <= 70, so
// false.
bool fits(const QByteArray &bytes, qsizetype at, qsizetype size)
{
    return at >= 0 && size >= 0 && at <= bytes.size() - size;
}

// CRC-32 as zip records it, seeded with 0 so that each call starts a fresh checksum.
quint32 crcOf(const QByteArray &data)
{
    return quint32(crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
}

// Raw deflate, meaning negative window bits and no zlib header or trailer, which is the form a zip
// member holds. The buffer is sized by deflateBound so one Z_FINISH call can end the stream; it is
// then cut to what was written. Any failure returns an empty array.
QByteArray deflated(const QByteArray &data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

// The buffer is exactly the declared size, so data that would inflate to more cannot reach
// Z_STREAM_END. Success also needs total_out to equal that size, so shorter data fails too.
std::optional<QByteArray> inflated(const QByteArray &packed, quint32 size)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return whole ? std::optional<QByteArray>(out) : std::nullopt;
}
}

ZipArchive::ZipArchive(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    readDirectory();
}

void ZipArchive::readDirectory()
{
    m_entries.clear();
    m_valid = false;
    const qsizetype end = m_bytes.size() - kEndSize;
    // Any bytes after the end record make the archive invalid, since the record is looked for only
    // in the last 22 bytes.
    if (end < 0 || read(m_bytes, end, 4) != kEndSignature)
        return; // a package is written without an archive comment
    const quint32 count = read(m_bytes, end + kEntries, 2);
    qsizetype at = read(m_bytes, end + kDirectoryOffset, 4);
    // The directory must end exactly where the end record begins; a gap or an overlap rejects the
    // archive.
    if (at + qsizetype(read(m_bytes, end + kDirectorySize, 4)) != end)
        return;
    for (quint32 i = 0; i < count; ++i) {
        if (!fits(m_bytes, at, kCentralSize) || read(m_bytes, at, 4) != kCentralSignature)
            return;
        const qsizetype nameLength = read(m_bytes, at + kNameLength, 2);
        const qsizetype recordSize =
            kCentralSize + nameLength + read(m_bytes, at + kExtraLength, 2) + read(m_bytes, at + kCommentLength, 2);
        const quint32 local = read(m_bytes, at + kLocalOffset, 4);
        // The local header must also lie inside the array and carry its signature, so member() can
        // later read its name and extra lengths without checking again. Example record size: a
        // 9-byte name with no extra field or comment gives 46 + 9 = 55.
        if (!fits(m_bytes, at, recordSize) || !fits(m_bytes, local, kLocalSize)
            || read(m_bytes, local, 4) != kLocalSignature)
            return;
        m_entries.push_back({QString::fromUtf8(m_bytes.mid(at + kCentralSize, nameLength)), at, local});
        at += recordSize;
    }
    // Valid only when the records fill the directory exactly; an entry count smaller than the
    // records present leaves at short of end.
    m_valid = at == end;
}

QStringList ZipArchive::names() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names << entry.name;
    return names;
}

const ZipArchive::Entry *ZipArchive::find(const QString &name) const
{
    const auto found =
        std::find_if(m_entries.cbegin(), m_entries.cend(), [&name](const Entry &e) { return e.name == name; });
    return found == m_entries.cend() ? nullptr : &*found;
}

std::optional<QByteArray> ZipArchive::member(const QString &name) const
{
    const Entry *entry = find(name);
    if (entry == nullptr)
        return std::nullopt;
    // Sizes come from the central record, since a local header written with the data-descriptor
    // flag may hold zeros there.
    const quint32 packedSize = read(m_bytes, entry->central + kPackedSize, 4);
    const quint32 size = read(m_bytes, entry->central + kSize, 4);
    // The data follows the local header's own name and extra field, whose lengths may differ from
    // those in the central record.
    const qsizetype data = entry->local + kLocalSize + read(m_bytes, entry->local + inLocalHeader(kNameLength), 2)
                           + read(m_bytes, entry->local + inLocalHeader(kExtraLength), 2);
    if (!fits(m_bytes, data, packedSize))
        return std::nullopt;
    const QByteArray packed = m_bytes.mid(data, packedSize);
    std::optional<QByteArray> content;
    switch (read(m_bytes, entry->central + kMethod, 2)) {
    case kStored:
        content = packed.size() == qsizetype(size) ? std::optional<QByteArray>(packed) : std::nullopt;
        break;
    case kDeflated:
        content = inflated(packed, size);
        break;
    default:
        return std::nullopt;
    }
    // Content whose CRC differs from the central record's is refused, even when its size is right.
    if (!content || crcOf(*content) != read(m_bytes, entry->central + kCrc, 4))
        return std::nullopt;
    return content;
}

// The archive is written anew: the members before the one replaced keep their
// place, those after it move, and the central directory follows them.
bool ZipArchive::replace(const QString &name, const QByteArray &content)
{
    const Entry *target = find(name);
    const QByteArray packed = deflated(content);
    // An unknown name, or a deflate failure (empty output for non-empty content), returns before
    // anything in the archive changes.
    if (target == nullptr || (packed.isEmpty() && !content.isEmpty()))
        return false;

    QList<Entry> byPlace = m_entries;
    // Members are copied in the order of their local headers, not in directory order. Each
    // member's span runs up to the next header, or up to the directory start for the last one.
    // That carries any data descriptor or gap along with it.
    std::sort(byPlace.begin(), byPlace.end(), [](const Entry &a, const Entry &b) { return a.local < b.local; });
    const qsizetype directoryStart = read(m_bytes, m_bytes.size() - kEndSize + kDirectoryOffset, 4);
    QByteArray out;
    QHash<QString, quint32> newLocal;
    for (qsizetype i = 0; i < byPlace.size(); ++i) {
        const Entry &entry = byPlace[i];
        // Each member's offset in the new bytes, looked up by name when its central record is
        // rewritten.
        newLocal.insert(entry.name, quint32(out.size()));
        const qsizetype next = i + 1 < byPlace.size() ? byPlace[i + 1].local : directoryStart;
        if (entry.name != name) {
            out += m_bytes.mid(entry.local, next - entry.local);
            continue;
        }
        const qsizetype headerSize = kLocalSize + read(m_bytes, entry.local + inLocalHeader(kNameLength), 2)
                                     + read(m_bytes, entry.local + inLocalHeader(kExtraLength), 2);
        QByteArray header = m_bytes.mid(entry.local, headerSize);
        // Only the local header and the new data are written, so the old data descriptor is
        // dropped and bit 3 is cleared. Name and extra field are kept as they were.
        put(header, inLocalHeader(kFlags), read(header, inLocalHeader(kFlags), 2) & ~kDataDescriptorFlag, 2);
        put(header, inLocalHeader(kMethod), kDeflated, 2);
        put(header, inLocalHeader(kCrc), crcOf(content), 4);
        put(header, inLocalHeader(kPackedSize), quint32(packed.size()), 4);
        put(header, inLocalHeader(kSize), quint32(content.size()), 4);
        out += header + packed;
    }

    const qsizetype newDirectory = out.size();
    // Central records go back in their original order, each pointing at its member's new offset.
    for (const Entry &entry : m_entries) {
        const qsizetype recordSize = kCentralSize + read(m_bytes, entry.central + kNameLength, 2)
                                     + read(m_bytes, entry.central + kExtraLength, 2)
                                     + read(m_bytes, entry.central + kCommentLength, 2);
        QByteArray record = m_bytes.mid(entry.central, recordSize);
        put(record, kLocalOffset, newLocal.value(entry.name), 4);
        if (entry.name == name) {
            put(record, kFlags, read(record, kFlags, 2) & ~kDataDescriptorFlag, 2);
            put(record, kMethod, kDeflated, 2);
            put(record, kCrc, crcOf(content), 4);
            put(record, kPackedSize, quint32(packed.size()), 4);
            put(record, kSize, quint32(content.size()), 4);
        }
        out += record;
    }
    // The end record keeps its entry count; only the directory's size and offset change.
    QByteArray end = m_bytes.right(kEndSize);
    put(end, kDirectorySize, quint32(out.size() - newDirectory), 4);
    put(end, kDirectoryOffset, quint32(newDirectory), 4);
    m_bytes = out + end;
    // Re-parsing makes the entries match the new bytes, and the return value is the resulting
    // validity.
    readDirectory();
    return m_valid;
}
