// A DXB file from anywhere: its records read into shapes that go nowhere.
// The input follows the header, so that every run reaches the records.
#include <sculptor/transform/DxbRecords.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class DiscardingSink : public DxbShapeSink {
 public:
  void line(const DxbPoint&, const DxbPoint&) override {}
  void point(const DxbPoint&) override {}
  void circle(const DxbPoint&, double) override {}
  void arc(const DxbPoint&, double, double, double) override {}
  void filledQuad(bool, const DxbPoint (&)[4]) override {}
  void face(const DxbPoint (&)[4]) override {}
  void polyline(int, const std::vector<DxbVertex>&, double) override {}
  void colour(int) override {}
  void layer(const std::string&) override {}
};

const unsigned char kHeader[DxbRecordReader::kHeaderSize] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'D', 'X',
                                                             'B', ' ', '1', '.', '0', '\r', '\n', 0x1a, 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the bytes of a file: no room after them for a read to slip into.
  std::vector<unsigned char> file(sizeof kHeader + size);
  std::memcpy(file.data(), kHeader, sizeof kHeader);
  if (size) std::memcpy(file.data() + sizeof kHeader, data, size);
  if (!DxbRecordReader::hasHeader(file.data(), file.size())) return 0;
  DiscardingSink sink;
  DxbRecordReader(file.data(), file.size()).readRecords(sink);
  return 0;
}
