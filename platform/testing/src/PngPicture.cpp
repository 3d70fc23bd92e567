/*
 * Decodes a picture with Python's Pillow into rows of RGB bytes and answers questions about its
 * pixels. The reader writes a small script to the test's temporary folder, runs it, and takes
 * size, mode and resolution from one output file and the pixels from another. Tests then pass a
 * colour predicate to count or box, which visit pixels through at. A failure is told by the read
 * flag and the error text.
 */
#include <testing/PngPicture.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>
#include "ShellCommands.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using ztesting::shellWord;

namespace {

// Writes "MODE WIDTH HEIGHT DPIX DPIY" (0 for a file without a resolution) to the second argument and the RGB bytes to
// the third, or the reason it failed to standard error; the fourth
// argument is the format the file must be in.
const char kPillowDecoder[] =
    "import sys\n"
    "from PIL import Image\n"
    "with Image.open(sys.argv[1]) as image:\n"
    "    if image.format != sys.argv[4]:\n"
    "        sys.exit('not a ' + sys.argv[4] + ' file: ' + str(image.format))\n"
    "    image.load()\n"
    "    rgb = image.convert('RGB')\n"
    "    dpi = image.info.get('dpi', (0, 0))\n"
    "    open(sys.argv[2], 'w').write('%s %d %d %.4f %.4f' % (image.mode, image.width, image.height, dpi[0], dpi[1]))\n"
    "    open(sys.argv[3], 'wb').write(rgb.tobytes())\n";

int channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

}  // namespace

uint32_t ZarnPngPicture::at(int x, int y) const {
  // Three bytes per pixel, row by row from the top: in a picture 10 wide, x 3 and y 2 give (2*10 +
  // 3)*3 = 69. Nothing checks the range, so callers must stay inside the picture.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
}

int ZarnPngPicture::count(const std::function<bool(uint32_t)>& is, ZarnPixelBox within) const {
  // An empty box means the whole picture; any other is cut to the picture's edges in the loops,
  // with right and bottom exclusive.
  if (within.empty()) within = ZarnPixelBox{0, 0, width, height};
  int n = 0;
  for (int y = std::max(within.top, 0); y < std::min(within.bottom, height); ++y)
    for (int x = std::max(within.left, 0); x < std::min(within.right, width); ++x) n += is(at(x, y)) ? 1 : 0;
  return n;
}

ZarnPixelBox ZarnPngPicture::box(const std::function<bool(uint32_t)>& is) const {
  // Starts inside out, so the first hit sets all four sides. One pixel at (3, 5) gives 3, 5, 4, 6;
  // right stays 0 only when nothing matched.
  ZarnPixelBox found{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!is(at(x, y))) continue;
      found.left = std::min(found.left, x);
      found.top = std::min(found.top, y);
      found.right = std::max(found.right, x + 1);
      found.bottom = std::max(found.bottom, y + 1);
    }
  return found.right == 0 ? ZarnPixelBox{} : found;
}

ZarnPngPicture zarnReadPngWithPillow(const std::string& path) { return zarnReadPictureWithPillow(path, "PNG"); }

ZarnPngPicture zarnReadPictureWithPillow(const std::string& path, const std::string& format) {
  static std::atomic<int> runs{0};
  // The process number and the counter together keep test programs and threads that share the
  // folder from writing over each other's files.
  const std::string base = zarnTestTempDir() + "/pillow-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
  zarnWriteFile(base + ".py", kPillowDecoder);
  const std::string command = ztesting::python3() + " " + shellWord(base + ".py") + " " + shellWord(path) + " " +
                              shellWord(base + ".size") + " " + shellWord(base + ".rgb") + " " +
                              shellWord(format) + " 2>" +
                              shellWord(base + ".err");
  const int status = std::system(command.c_str());
  ZarnPngPicture picture;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    picture.error = "Pillow cannot read " + path + ": " + zarnReadFile(base + ".err");
  } else {
    std::istringstream size(zarnReadFile(base + ".size"));
    size >> picture.mode >> picture.width >> picture.height >> picture.dotsPerInchX >> picture.dotsPerInchY;
    const std::string bytes = zarnReadFile(base + ".rgb");
    // The byte count must be exactly width * height * 3, for example 12 for 2 by 2, because at
    // relies on it for its index.
    if (picture.width > 0 && picture.height > 0 &&
        bytes.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3) {
      // As bytes of the picture's own type: copied whole, not one by one.
      const auto* first = reinterpret_cast<const uint8_t*>(bytes.data());
      picture.rgb.assign(first, first + bytes.size());
      picture.read = true;
    } else {
      picture.error = "Pillow's pixels of " + path + " do not match its size";
    }
  }
  // Runs on success and failure alike; files the script never wrote are simply not there to
  // remove.
  for (const char* ending : {".py", ".size", ".rgb", ".err"}) std::remove((base + ending).c_str());
  return picture;
}

bool zarnIsReddish(uint32_t rgb) {
  // Pure red passes, but orange (255, 165, 0) does not, as its green is above 100.
  return channel(rgb, 16) >= 160 && channel(rgb, 8) <= 100 && channel(rgb, 0) <= 100;
}

bool zarnIsBluish(uint32_t rgb) {
  return channel(rgb, 0) >= 160 && channel(rgb, 16) <= 100 && channel(rgb, 8) <= 100;
}

// The mean of the channels may be at most 80, so grey 80 passes and grey 81 (sum 243) does not. A
// deep red of 200 alone is both dark and reddish.
bool zarnIsDark(uint32_t rgb) { return channel(rgb, 16) + channel(rgb, 8) + channel(rgb, 0) <= 3 * 80; }
