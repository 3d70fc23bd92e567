#include "RtlRip.h"

#include <string>

namespace penraster {

namespace rtl {

std::string runLength(const std::vector<BYTE>& row) {
  std::string data;
  for (size_t at = 0; at < row.size();) {
    size_t run = 1;
    while (at + run < row.size() && run < 255 && row[at + run] == row[at]) ++run;
    data += static_cast<char>(run - 1);
    data += static_cast<char>(row[at]);
    at += run;
  }
  return data;
}

namespace {

void command(std::string& data, size_t count, size_t offset) {
  const size_t head = offset < 31 ? offset : 31;
  data += static_cast<char>((count - 1) * 32 + head);
  if (offset < 31) return;
  size_t rest = offset - 31;
  while (rest >= 255) {
    data += static_cast<char>(255);
    rest -= 255;
  }
  data += static_cast<char>(rest);
}

}  // namespace

std::string deltaRow(const std::vector<BYTE>& row, const std::vector<BYTE>& seed) {
  std::string data;
  size_t unchanged = 0;  // since the last stretch
  size_t at = 0;
  bool tailUnchanged = false;
  while (at < row.size()) {
    if (at < seed.size() && row[at] == seed[at]) {
      ++unchanged;
      ++at;
      tailUnchanged = true;
      continue;
    }
    size_t count = 0;
    while (at + count < row.size() && count < 8 && !(at + count < seed.size() && row[at + count] == seed[at + count]))
      ++count;
    command(data, count, unchanged);
    data.append(reinterpret_cast<const char*>(row.data() + at), count);
    at += count;
    unchanged = 0;
    tailUnchanged = false;
  }
  if (tailUnchanged && !row.empty()) {
    command(data, 1, unchanged - 1);
    data += static_cast<char>(row.back());
  }
  return data;
}

}  // namespace rtl

namespace {

const char kEsc = '\033';

std::string escape(const std::string& text) { return std::string(1, kEsc) + text; }

}  // namespace

CRTLRip::CRTLRip(IPortWriter* writer, int colourChoice, int compression, int deviceWidth, int dpi,
                 bool inlinePicture)
    : writer_(writer),
      depth_(colourChoice == 0 ? 1 : colourChoice == 2 ? -256 : 24),
      seedRows_(compression == 3 || compression == 4),
      deviceWidth_(deviceWidth),
      dpi_(dpi > 0 ? dpi : 300),
      inline_(inlinePicture) {}

bool CRTLRip::write(const std::string& text) {
  return text.empty() || (writer_ && writer_->write(text.data(), static_cast<unsigned>(text.size())));
}

std::string CRTLRip::configureImageData() const {
  const BYTE colour[] = {0, 3, 3, 8, 8, 8};
  const BYTE grey[] = {0, 1, 8, 8, 8, 8};
  const BYTE mono[] = {0, 1, 0, 0, 0, 0};
  const BYTE* bytes = depth_ == 24 ? colour : depth_ == -256 ? grey : mono;
  return escape("*v6W") + std::string(reinterpret_cast<const char*>(bytes), 6);
}

std::vector<BYTE> CRTLRip::rowBytes(const BYTE* pixels, int width, int bytesPerPixel) const {
  std::vector<BYTE> row;
  if (width <= 0) return row;
  auto rgb = [&](int x, int& red, int& green, int& blue) {
    const BYTE* p = pixels + static_cast<size_t>(x) * bytesPerPixel;
    if (bytesPerPixel == 1) {
      red = green = blue = p[0];
    } else {
      blue = p[0];
      green = p[1];
      red = p[2];
    }
  };
  int red, green, blue;
  if (depth_ == 24) {
    row.reserve(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
      rgb(x, red, green, blue);
      row.push_back(static_cast<BYTE>(red));
      row.push_back(static_cast<BYTE>(green));
      row.push_back(static_cast<BYTE>(blue));
    }
  } else if (depth_ == -256) {
    for (int x = 0; x < width; ++x) {
      rgb(x, red, green, blue);
      row.push_back(static_cast<BYTE>((red + green + blue) / 3));
    }
  } else {
    row.assign(static_cast<size_t>(width + 7) / 8, 0);
    for (int x = 0; x < width; ++x) {
      rgb(x, red, green, blue);
      if (!(red == 255 && green == 255 && blue == 255)) row[static_cast<size_t>(x) / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return row;
}

int CRTLRip::OnBand(BOOL firstBand, BOOL lastBand, const RECT& band, const CRipMemBitmap& bitmap) {
  const int width = band.right - band.left;
  const int rows = band.bottom - band.top;
  std::string text;
  if (firstBand) {
    if (!inline_) {
      text += escape("%0BTR0;PUPA0,0;") + escape("%1A") + escape("*v1N") + escape("*v1O") + escape("&a1N");
      if (depth_ == -256) {
        text += escape("*p0P");
        for (int i = 0; i < 256; ++i) {
          const std::string n = std::to_string(i);
          text += escape("*v" + n + "a" + n + "b" + n + "c" + n + "I");
        }
      }
    } else {
      text += escape("%1A") + escape("*v1N") + escape("*v1O") + escape("&a0N");
    }
    text += escape("*r" + std::to_string(inline_ ? width : deviceWidth_) + "S");
    text += escape("*t" + std::to_string(dpi_) + "R");
    text += configureImageData();
    text += escape("*r1A");
  }
  text += escape(seedRows_ ? "*b3M" : "*b1M");
  if (seedRows_ && depth_ != 1) text += escape("*b0Y");
  std::vector<BYTE> seed;
  for (int y = 0; y < rows && bitmap.pixels; ++y) {
    const std::vector<BYTE> row =
        rowBytes(bitmap.pixels + static_cast<size_t>(y) * bitmap.stride, width, bitmap.bytesPerPixel);
    std::string data;
    if (seedRows_ && y > 0) {
      data = rtl::deltaRow(row, seed);
    } else {
      data = rtl::runLength(row);
    }
    if (seedRows_ && y == 0) text += escape("*b1M");
    text += escape("*b" + std::to_string(data.size()) + "W") + data;
    if (seedRows_ && y == 0) text += escape("*b3M");
    seed = row;
    // Keep memory flat on tall bands.
    if (text.size() > (1u << 20)) {
      if (!write(text)) return 0;
      text.clear();
    }
  }
  if (lastBand) {
    text += escape("*rC") + escape("%0B");
    if (!inline_) text += "PG;" + escape("E") + escape("%-12345X@PJL EOJ ");
  }
  if (!write(text)) return 0;
  if (lastBand && !inline_ && writer_) return writer_->close() ? 1 : 0;
  return 1;
}

}  // namespace penraster
