#pragma once
// Little-endian fields appended to a byte string, as the metafile and
// graphics stream records lay them out.
#include <cstdint>
#include <string>

namespace zplot {

inline void appendU16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

inline void appendU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void appendI32(std::string& out, int32_t value) { appendU32(out, static_cast<uint32_t>(value)); }
inline void appendI16(std::string& out, int32_t value) { appendU16(out, static_cast<uint32_t>(value) & 0xFFFF); }

inline void patchU32(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace zplot
