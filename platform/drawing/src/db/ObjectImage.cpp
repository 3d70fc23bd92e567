#include "ObjectImage.h"

#include <algorithm>

namespace {

constexpr size_t kRun = 8;

bool zeroRunAt(const std::vector<OdUInt8>& bytes, size_t at) {
  return bytes.size() - at >= kRun && std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                  bytes.begin() + static_cast<std::ptrdiff_t>(at + kRun),
                                                  [](OdUInt8 byte) { return byte == 0; });
}

// Calls out(byte) for each packed byte, in order: counted first, then written
// into a vector of the exact size.
template <class Out>
void packInto(const std::vector<OdUInt8>& bytes, Out&& out) {
  size_t size = bytes.size();
  for (; size >= 0x80; size >>= 7)
    out(static_cast<OdUInt8>(0x80 | (size & 0x7F)));
  out(static_cast<OdUInt8>(size));
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t length = std::min(kRun, bytes.size() - at);
    OdUInt8 mask = 0;
    for (size_t i = 0; i < length; ++i)
      mask |= bytes[at + i] ? static_cast<OdUInt8>(1u << i) : OdUInt8(0);
    out(mask);
    for (size_t i = 0; i < length; ++i) {
      if (bytes[at + i])
        out(bytes[at + i]);
    }
    at += length;
    if (mask || length < kRun)
      continue;
    OdUInt8 zeroRuns = 0;
    for (; zeroRuns < 0xFF && zeroRunAt(bytes, at); ++zeroRuns)
      at += kRun;
    out(zeroRuns);
  }
}

}  // namespace

std::vector<OdUInt8> oddbPackImageBytes(const std::vector<OdUInt8>& bytes) {
  size_t size = 0;
  packInto(bytes, [&size](OdUInt8) { ++size; });
  std::vector<OdUInt8> packed;
  packed.reserve(size);
  packInto(bytes, [&packed](OdUInt8 byte) { packed.push_back(byte); });
  return packed;
}

bool oddbUnpackImageBytes(const std::vector<OdUInt8>& packed, std::vector<OdUInt8>& bytes) {
  bytes.clear();
  size_t at = 0;
  size_t size = 0;
  for (int shift = 0;; shift += 7) {
    if (at == packed.size() || shift > 56)
      return false;
    const OdUInt8 byte = packed[at++];
    size |= static_cast<size_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80))
      break;
  }
  // No more than the packed bytes can describe: a run of zeros is two bytes
  // for up to 256 runs.
  if (size / (kRun * 256) > packed.size())
    return false;
  bytes.reserve(size);
  while (bytes.size() < size) {
    if (at == packed.size())
      break;
    const size_t length = std::min(kRun, size - bytes.size());
    const OdUInt8 mask = packed[at++];
    if (mask >> length)
      break;
    for (size_t i = 0; i < length; ++i) {
      if (!(mask & (1u << i))) {
        bytes.push_back(0);
      } else if (at < packed.size() && packed[at]) {
        bytes.push_back(packed[at++]);
      } else {
        bytes.clear();
        return false;
      }
    }
    if (mask || length < kRun)
      continue;
    if (at == packed.size())
      break;
    const size_t zeros = kRun * packed[at++];
    if (zeros > size - bytes.size())
      break;
    bytes.insert(bytes.end(), zeros, 0);
  }
  if (bytes.size() != size || at != packed.size()) {
    bytes.clear();
    return false;
  }
  return true;
}
