#pragma once
// CRTLRip: the band encoder of penraster's raster output. It turns 32-bit
// pixel rows into HP RTL rows (monochrome, grey or colour, by "COLOR") in
// run-length or seed-row form and frames them as a whole page or as a
// picture inside the vector stream.
#include <plot/PortWriter.h>
#include <plotbay/Rip.h>

#include <string>
#include <vector>

namespace penraster {

namespace rtl {
// HP RTL compression method 1: (repeat count - 1, byte) pairs, runs of at most 255.
std::string runLength(const std::vector<BYTE>& row);
// Method 3 against the seed row (of the same length): stretches of at most
// 8 changed bytes, each a command byte (count - 1) * 32 + offset, offsets of
// 31 and more continued in extra bytes; a row ending unchanged re-sends its
// last byte so that every row states its length.
std::string deltaRow(const std::vector<BYTE>& row, const std::vector<BYTE>& seed);
}  // namespace rtl

class CRTLRip : public CRipCallBack {
 public:
  // colourChoice: the block's "COLOR" (0 monochrome, 1 colour, 2 grey);
  // compression: the block's choice (3 and 4 seed rows, else run-length).
  CRTLRip(IPortWriter* writer, int colourChoice, int compression, int deviceWidth, int dpi, bool inlinePicture);

  int OnBand(BOOL firstBand, BOOL lastBand, const RECT& band, const CRipMemBitmap& bitmap) override;

  // 1 monochrome, 24 colour, -256 grey.
  int depth() const { return depth_; }
  // A row of pixels as the depth's bytes.
  std::vector<BYTE> rowBytes(const BYTE* pixels, int width, int bytesPerPixel) const;
  // The configure-image-data command of the depth.
  std::string configureImageData() const;

 private:
  bool write(const std::string& text);

  IPortWriter* writer_;
  int depth_;
  bool seedRows_;
  int deviceWidth_;
  int dpi_;
  bool inline_;
};

}  // namespace penraster
