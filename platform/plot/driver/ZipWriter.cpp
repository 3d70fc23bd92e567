/*
 * Builds a zip archive in one growing string. Each successful add appends a local header, the name
 * and the stored or deflated body, and keeps an Entry with the same sizes, checksum and offset.
 * Finishing replays those entries as the central directory, closes it with the end record and
 * hands the string over. Offsets are positions in that string, so a prefix given at construction
 * is counted in them.
 */
#include "ZipWriter.h"

#include <zlib.h>

#include <limits>
#include <utility>

namespace zplot {
namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint16_t kVersion = 20;
constexpr uint16_t kUtf8Names = 0x0800;
// 1 January 1980, midnight: entries carry no time of their own.
constexpr uint16_t kDosTime = 0;
// The month sits above the five day bits and the years since 1980 above the month: year 0, month
// 1, day 1 gives 33.
constexpr uint16_t kDosDate = (1 << 5) | 1;

void put16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// Low byte first whatever the machine's own order: 0x04034b50 goes out as 50 4B 03 04.
void put32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass as
// ASCII.
bool asciiOnly(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// zlib's default level: at its best compression the search for matches in
// a package's repetitive drawing stream grew faster than the stream (a DWF
// of 100,000 entities spent 8 s of its 10 deflating 34 MB, a DWFx 26 s
// its 110 MB), for files half a percent smaller.
bool rawDeflate(const std::string& data, std::string& out) {
  z_stream stream{};
  // Negative window bits make zlib leave out its own header and trailer, as zip's method 8 holds
  // the bare deflate stream.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  // Room for the worst case, so that a single deflate call with Z_FINISH can reach the end of the
  // stream.
  out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

}  // namespace

uint32_t zipCrc32(const std::string& data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t at = 0;
  while (at < data.size()) {
    // zlib takes a uInt length, so longer data goes in pieces, each continuing the running
    // checksum.
    const size_t piece = std::min<size_t>(data.size() - at, std::numeric_limits<uInt>::max());
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + at), static_cast<uInt>(piece));
    at += piece;
  }
  return static_cast<uint32_t>(crc);
}

ZipWriter::ZipWriter(std::string prefix) : m_bytes(std::move(prefix)) {}

bool ZipWriter::add(const std::string& name, const std::string& data, bool deflate) {
  constexpr uint64_t kMost = std::numeric_limits<uint32_t>::max();
  if (name.empty() || name.size() > 0xFFFF || data.size() >= kMost || m_bytes.size() >= kMost ||
      m_entries.size() >= 0xFFFF)
    return false;
  Entry entry;
  entry.name = name;
  entry.crc = zipCrc32(data);
  entry.size = static_cast<uint32_t>(data.size());
  std::string packed;
  if (deflate && !data.empty()) {
    if (!rawDeflate(data, packed)) return false;
    // Data that deflate does not shrink stays stored under method 0, as empty data does.
    if (packed.size() < data.size()) entry.method = 8;
  }
  const std::string& body = entry.method == 8 ? packed : data;
  entry.compressedSize = static_cast<uint32_t>(body.size());
  entry.offset = static_cast<uint32_t>(m_bytes.size());
  // The last check comes before the first byte is appended, so a refused entry leaves the archive
  // as it was. 30 is the local header's fixed part.
  if (m_bytes.size() + 30 + name.size() + body.size() >= kMost) return false;
  put32(m_bytes, kLocalHeader);
  put16(m_bytes, kVersion);
  put16(m_bytes, asciiOnly(name) ? 0 : kUtf8Names);
  put16(m_bytes, entry.method);
  put16(m_bytes, kDosTime);
  put16(m_bytes, kDosDate);
  put32(m_bytes, entry.crc);
  put32(m_bytes, entry.compressedSize);
  put32(m_bytes, entry.size);
  put16(m_bytes, static_cast<uint16_t>(name.size()));
  put16(m_bytes, 0);
  m_bytes += name;
  m_bytes += body;
  m_entries.push_back(std::move(entry));
  return true;
}

std::string ZipWriter::finish() {
  const auto directoryStart = static_cast<uint32_t>(m_bytes.size());
  for (const Entry& entry : m_entries) {
    put32(m_bytes, kCentralHeader);
    put16(m_bytes, kVersion);
    put16(m_bytes, kVersion);
    put16(m_bytes, asciiOnly(entry.name) ? 0 : kUtf8Names);
    put16(m_bytes, entry.method);
    put16(m_bytes, kDosTime);
    put16(m_bytes, kDosDate);
    put32(m_bytes, entry.crc);
    put32(m_bytes, entry.compressedSize);
    put32(m_bytes, entry.size);
    put16(m_bytes, static_cast<uint16_t>(entry.name.size()));
    put16(m_bytes, 0);  // extra field
    put16(m_bytes, 0);  // comment
    put16(m_bytes, 0);  // disk
    put16(m_bytes, 0);  // internal attributes
    put32(m_bytes, 0);  // external attributes
    put32(m_bytes, entry.offset);
    m_bytes += entry.name;
  }
  const auto directorySize = static_cast<uint32_t>(m_bytes.size() - directoryStart);
  put32(m_bytes, kEndOfDirectory);
  put16(m_bytes, 0);
  put16(m_bytes, 0);
  put16(m_bytes, static_cast<uint16_t>(m_entries.size()));
  put16(m_bytes, static_cast<uint16_t>(m_entries.size()));
  put32(m_bytes, directorySize);
  put32(m_bytes, directoryStart);
  put16(m_bytes, 0);
  m_entries.clear();
  // The prefix leaves with the bytes, so entries added afterwards would start a new archive at
  // offset 0.
  return std::exchange(m_bytes, std::string());
}

}  // namespace zplot
