#pragma once
// Fixture bytes of archive files, built value by value as another program
// would have written them: little-endian integers and doubles, strings in
// the Unicode form (or the single-byte one), raw bytes.
#include <win32/Utf16.h>

#include <cstdint>
#include <cstring>
#include <string>

class ArchiveBytes {
 public:
  ArchiveBytes& byte(uint8_t value) {
    m_bytes += static_cast<char>(value);
    return *this;
  }
  ArchiveBytes& u16(uint16_t value) { return byte(value & 0xFF).byte(value >> 8); }
  ArchiveBytes& u32(uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
  ArchiveBytes& i32(int32_t value) { return u32(static_cast<uint32_t>(value)); }
  ArchiveBytes& f64(double value) {
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    m_bytes.append(bytes, 8);
    return *this;
  }
  // The Unicode form with the shortest length prefix.
  ArchiveBytes& str(const std::wstring& text) {
    const std::string units = zarnToUtf16Le(text);
    byte(0xFF).u16(0xFFFE);
    length(units.size() / 2);
    m_bytes += units;
    return *this;
  }
  // A Unicode string's prefix announcing `units` code units, nothing after it.
  ArchiveBytes& strLength(uint32_t units) {
    byte(0xFF).u16(0xFFFE);
    length(units);
    return *this;
  }
  // The single-byte form (narrow code page, UTF-8 here).
  ArchiveBytes& narrow(const std::string& text) {
    length(text.size());
    m_bytes += text;
    return *this;
  }
  ArchiveBytes& raw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
  }

  const std::string& bytes() const { return m_bytes; }
  size_t size() const { return m_bytes.size(); }

 private:
  void length(size_t count) {
    if (count < 0xFF) {
      byte(static_cast<uint8_t>(count));
    } else if (count < 0xFFFE) {
      byte(0xFF).u16(static_cast<uint16_t>(count));
    } else {
      byte(0xFF).u16(0xFFFF).u32(static_cast<uint32_t>(count));
    }
  }

  std::string m_bytes;
};
