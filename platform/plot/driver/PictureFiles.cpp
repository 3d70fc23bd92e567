#include "PictureFiles.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace zplot {
namespace {

constexpr int kMostJpegSide = 65500;  // JPEG's own limit

void putLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t pixelsPerMetre(int dotsPerInch) {
  return static_cast<uint32_t>(std::max(0, dotsPerInch) * 10000.0 / 254.0 + 0.5);
}

// libjpeg reports a fault by calling error_exit, which must not return:
// it jumps back to the encoder, which gives up.
struct JpegFault {
  jpeg_error_mgr manager;
  jmp_buf back;
};

void leaveEncoder(j_common_ptr codec) {
  auto* fault = reinterpret_cast<JpegFault*>(codec->err);
  std::longjmp(fault->back, 1);
}

void keepQuiet(j_common_ptr) {}

// Compressed data gathered into the caller's string.
struct JpegSink {
  jpeg_destination_mgr manager;
  std::string* bytes;
  JOCTET buffer[16384];
};

void startSink(j_compress_ptr codec) {
  auto* sink = reinterpret_cast<JpegSink*>(codec->dest);
  sink->manager.next_output_byte = sink->buffer;
  sink->manager.free_in_buffer = sizeof sink->buffer;
}

// A string that cannot grow is libjpeg's fault: the encoder gives up.
void keep(j_compress_ptr codec, size_t length) {
  auto* sink = reinterpret_cast<JpegSink*>(codec->dest);
  bool kept = true;
  try {
    sink->bytes->append(reinterpret_cast<const char*>(sink->buffer), length);
  } catch (...) {
    kept = false;
  }
  if (!kept) codec->err->error_exit(reinterpret_cast<j_common_ptr>(codec));
}

boolean emptySink(j_compress_ptr codec) {
  auto* sink = reinterpret_cast<JpegSink*>(codec->dest);
  keep(codec, sizeof sink->buffer);
  startSink(codec);
  return TRUE;
}

void endSink(j_compress_ptr codec) {
  auto* sink = reinterpret_cast<JpegSink*>(codec->dest);
  keep(codec, sizeof sink->buffer - sink->manager.free_in_buffer);
}

// Only plain data lives here, so the jump back skips no destructor.
bool compressJpeg(const SheetPixels& sheet, int quality, std::string* bytes) {
  jpeg_compress_struct codec;
  JpegFault fault;
  JpegSink sink;
  sink.bytes = bytes;
  sink.manager.init_destination = startSink;
  sink.manager.empty_output_buffer = emptySink;
  sink.manager.term_destination = endSink;
  codec.err = jpeg_std_error(&fault.manager);
  fault.manager.error_exit = leaveEncoder;
  fault.manager.output_message = keepQuiet;
  if (setjmp(fault.back)) {
    jpeg_destroy_compress(&codec);
    return false;
  }
  jpeg_create_compress(&codec);
  codec.dest = &sink.manager;
  codec.image_width = static_cast<JDIMENSION>(sheet.width);
  codec.image_height = static_cast<JDIMENSION>(sheet.height);
  codec.input_components = 3;
  codec.in_color_space = JCS_RGB;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, TRUE);
  codec.write_JFIF_header = TRUE;
  codec.density_unit = 1;  // dots per inch
  codec.X_density = codec.Y_density = static_cast<UINT16>(std::clamp(sheet.dotsPerInch, 1, 65535));
  jpeg_start_compress(&codec, TRUE);
  const size_t stride = static_cast<size_t>(sheet.width) * 3;
  while (codec.next_scanline < codec.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(sheet.rgb.data() + codec.next_scanline * stride);
    jpeg_write_scanlines(&codec, &row, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  return true;
}

}  // namespace

SheetPixels sheetOfPage(const void* bits, int pageWidth, int pageHeight, int sheetLeft, int sheetTop,
                        int sheetWidth, int sheetHeight, int dotsPerInch) {
  SheetPixels sheet;
  if (!bits || sheetWidth <= 0 || sheetHeight <= 0) return sheet;
  sheet.width = sheetWidth;
  sheet.height = sheetHeight;
  sheet.dotsPerInch = dotsPerInch;
  sheet.rgb.assign(static_cast<size_t>(sheetWidth) * static_cast<size_t>(sheetHeight) * 3, 0xFF);
  const auto* page = static_cast<const uint8_t*>(bits);
  for (int y = 0; y < sheetHeight; ++y) {
    const int pageY = sheetTop + y;
    if (pageY < 0 || pageY >= pageHeight) continue;
    for (int x = std::max(0, -sheetLeft); x < sheetWidth && sheetLeft + x < pageWidth; ++x) {
      const uint8_t* from = page + (static_cast<size_t>(pageY) * static_cast<size_t>(pageWidth) +
                                    static_cast<size_t>(sheetLeft + x)) * 4;
      uint8_t* to = sheet.rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(sheetWidth) + x) * 3;
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return sheet;
}

bool encodeBmp(const SheetPixels& sheet, std::string& bytes) {
  if (sheet.width <= 0 || sheet.height <= 0) return false;
  const uint64_t stride = (static_cast<uint64_t>(sheet.width) * 3 + 3) / 4 * 4;
  const uint64_t imageBytes = stride * static_cast<uint64_t>(sheet.height);
  constexpr uint32_t kHeaders = 14 + 40;
  if (imageBytes + kHeaders > 0xFFFFFFFFull) return false;
  std::string out;
  out.reserve(static_cast<size_t>(imageBytes + kHeaders));
  // BITMAPFILEHEADER
  out += "BM";
  putLittle(out, static_cast<uint32_t>(imageBytes + kHeaders), 4);
  putLittle(out, 0, 4);
  putLittle(out, kHeaders, 4);
  // BITMAPINFOHEADER: bottom-up rows of 24 bits, uncompressed.
  putLittle(out, 40, 4);
  putLittle(out, static_cast<uint32_t>(sheet.width), 4);
  putLittle(out, static_cast<uint32_t>(sheet.height), 4);
  putLittle(out, 1, 2);
  putLittle(out, 24, 2);
  putLittle(out, 0, 4);
  putLittle(out, static_cast<uint32_t>(imageBytes), 4);
  putLittle(out, pixelsPerMetre(sheet.dotsPerInch), 4);
  putLittle(out, pixelsPerMetre(sheet.dotsPerInch), 4);
  putLittle(out, 0, 4);
  putLittle(out, 0, 4);
  const size_t padding = static_cast<size_t>(stride) - static_cast<size_t>(sheet.width) * 3;
  for (int y = sheet.height - 1; y >= 0; --y) {
    const uint8_t* row = sheet.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(sheet.width) * 3;
    for (int x = 0; x < sheet.width; ++x) {
      out.push_back(static_cast<char>(row[3 * x + 2]));
      out.push_back(static_cast<char>(row[3 * x + 1]));
      out.push_back(static_cast<char>(row[3 * x]));
    }
    out.append(padding, '\0');
  }
  bytes.swap(out);
  return true;
}

bool encodeJpeg(const SheetPixels& sheet, int quality, std::string& bytes) {
  if (sheet.width <= 0 || sheet.height <= 0 || sheet.width > kMostJpegSide || sheet.height > kMostJpegSide)
    return false;
  std::string out;
  if (!compressJpeg(sheet, std::clamp(quality, 1, 100), &out) || out.empty()) return false;
  bytes.swap(out);
  return true;
}

}  // namespace zplot
