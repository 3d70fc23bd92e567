// JPEG files decoded by libjpeg into pictor's bottom-up rows.
#include "JwImageJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// libjpeg reports a fault by calling error_exit, which must not return:
// it jumps back to the reader, which gives up.
struct PictorJpegFault {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void leavePictorReader(j_common_ptr codec) {
  std::longjmp(reinterpret_cast<PictorJpegFault*>(codec->err)->back, 1);
}

void keepPictorReaderQuiet(j_common_ptr) {}

// Files wider or higher than this are refused, as BMP files are.
constexpr JDIMENSION kPictorLargestJpegSide = 1 << 14;

}  // namespace

bool pictorIsJpeg(const std::string& bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

bool pictorLoadJpeg(const std::string& bytes, CJwImage& image) {
  image = CJwImage();
  jpeg_decompress_struct codec{};
  PictorJpegFault fault{};
  // Declared before the jump's target, so a jump back leaves it whole.
  std::vector<JSAMPLE> line;
  codec.err = jpeg_std_error(&fault.manager);
  fault.manager.error_exit = leavePictorReader;
  fault.manager.output_message = keepPictorReaderQuiet;
  if (setjmp(fault.back)) {
    jpeg_destroy_decompress(&codec);
    image = CJwImage();
    return false;
  }
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  bool read = jpeg_read_header(&codec, TRUE) == JPEG_HEADER_OK && codec.image_width <= kPictorLargestJpegSide &&
              codec.image_height <= kPictorLargestJpegSide;
  if (read) {
    codec.out_color_space = JCS_RGB;
    jpeg_start_decompress(&codec);
    const long width = static_cast<long>(codec.output_width), height = static_cast<long>(codec.output_height);
    read = codec.output_components == 3 && image.Create(width, height, 24);
    if (read) {
      line.resize(static_cast<size_t>(width) * 3);
      while (codec.output_scanline < codec.output_height) {
        // libjpeg gives the top row first; pictor keeps the bottom one first.
        BYTE* row = image.GetBits(static_cast<DWORD>(height - 1 - static_cast<long>(codec.output_scanline)));
        JSAMPROW into = line.data();
        if (jpeg_read_scanlines(&codec, &into, 1) != 1)
          break;
        for (long x = 0; x < width; ++x) {
          row[3 * x] = line[3 * x + 2];
          row[3 * x + 1] = line[3 * x + 1];
          row[3 * x + 2] = line[3 * x];
        }
      }
      jpeg_finish_decompress(&codec);
      // A file cut short or damaged is only warned about: it is refused.
      read = codec.output_scanline == codec.output_height && fault.manager.num_warnings == 0;
    }
  }
  jpeg_destroy_decompress(&codec);
  if (!read)
    image = CJwImage();
  return read;
}
