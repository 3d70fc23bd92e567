#pragma once
// A zip archive built in memory, for the package outputs (DWF, DWFx):
// entries stored or deflated (zlib's raw deflate) with their CRC-32, then
// the central directory. The bytes go to the port writer, which puts the
// file in place only once it is whole.
#include <cstdint>
#include <string>
#include <vector>

namespace zplot {

class ZipWriter {
 public:
  // `prefix`: bytes that come before the archive in the file (DWF's
  // header); the archive's offsets count from the file's start.
  explicit ZipWriter(std::string prefix = {});

  // false when the entry cannot be added (a name or data beyond what a
  // zip without its 64-bit extension holds, or deflate failing).
  bool add(const std::string& name, const std::string& data, bool deflate = true);
  // The whole file; the writer is empty afterwards.
  std::string finish();

 private:
  struct Entry {
    std::string name;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint16_t method = 0;
    uint32_t offset = 0;
  };
  std::string m_bytes;
  std::vector<Entry> m_entries;
};

uint32_t zipCrc32(const std::string& data);

}  // namespace zplot
