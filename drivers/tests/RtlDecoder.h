#pragma once
// A decoder of HP RTL raster rows (compression methods 1 and 3), written
// from the format's definition to check what the drivers write.
#include <win32/Types.h>

#include <cctype>
#include <string>
#include <vector>

namespace driverstest {

// The rows of an RTL stream: ESC * b <n> M sets the method, ESC * b <n> W
// carries a row; method 3 decodes against the previous row.
inline std::vector<std::vector<BYTE>> decodeRows(const std::string& stream, size_t rowBytes) {
  std::vector<std::vector<BYTE>> rows;
  std::vector<BYTE> seed(rowBytes, 0);
  int method = 0;
  for (size_t at = 0; at < stream.size();) {
    if (stream.compare(at, 3, "\033*b") != 0) {
      ++at;
      continue;
    }
    size_t end = at + 3;
    while (end < stream.size() && (std::isdigit(static_cast<unsigned char>(stream[end])))) ++end;
    const int value = std::stoi(stream.substr(at + 3, end - at - 3));
    const char letter = stream[end];
    at = end + 1;
    if (letter == 'M') {
      method = value;
    } else if (letter == 'W') {
      const std::string data = stream.substr(at, static_cast<size_t>(value));
      at += static_cast<size_t>(value);
      std::vector<BYTE> row;
      if (method == 1) {
        for (size_t i = 0; i + 1 < data.size(); i += 2)
          row.insert(row.end(), static_cast<BYTE>(data[i]) + 1u, static_cast<BYTE>(data[i + 1]));
      } else if (method == 3) {
        row = seed;
        size_t position = 0;
        for (size_t i = 0; i < data.size();) {
          const BYTE head = static_cast<BYTE>(data[i++]);
          size_t offset = head & 31;
          const size_t count = (head >> 5) + 1u;
          if (offset == 31) {
            BYTE extra;
            do {
              extra = static_cast<BYTE>(data[i++]);
              offset += extra;
            } while (extra == 255);
          }
          position += offset;
          for (size_t k = 0; k < count; ++k) row.at(position++) = static_cast<BYTE>(data[i++]);
        }
      }
      rows.push_back(row);
      seed = row;
    }
  }
  return rows;
}

}  // namespace driverstest
