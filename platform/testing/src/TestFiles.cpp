#include <testing/TestSupport.h>

#include <win32/Utf16.h>

#include <fstream>

// Read in blocks: a character at a time through a stream iterator, unoptimised
// under the sanitizers, took seconds for the pictures readers hand back.
std::string zarnReadFile(const std::string& path) {
  std::string bytes;
  std::ifstream in(path, std::ios::binary);
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<size_t>(in.gcount()));
  return bytes;
}

bool zarnWriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::wstring zarnWidePath(const std::filesystem::path& path) { return zarnFromUtf8(path.native()); }
