// The reader of scans (PCD 0.7) and projects. Every count comes from the
// file, so each is checked against the bytes that are there before it is
// used.
#include <drawing/PointCloudFiles.h>

#include <win32/Files.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace {

// A header larger than this is no header.
constexpr std::size_t kMostHeaderBytes = 64 * 1024;
// With 256 fields of 4096 values of 8 bytes a point takes at most 8,388,608 bytes, so the sums
// kept in readHeader() stay far from overflow.
constexpr std::size_t kMostFields = 256;
constexpr std::uint64_t kMostValuesPerField = 4096;

// One entry of the FIELDS line. A field may hold several values for each point; `offset` and
// `column` lead to the first of them. The count of 1 stands when the header has no COUNT line.
struct PcdField {
  std::string name;
  unsigned size = 4;
  char type = 'F';
  std::uint64_t count = 1;
  std::uint64_t offset = 0;  // bytes into a binary point
  std::uint64_t column = 0;  // values into an ASCII point
};

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The values of a data line, at most `most` of them: a damaged line of
// countless values is known to be wrong without holding them all.
void lineValues(const char* begin, const char* end, std::uint64_t most, std::vector<std::string>& values) {
  values.clear();
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (const char* at = begin; values.size() < most;) {
    at = std::find_if_not(at, end, blank);
    if (at == end) break;
    const char* valueEnd = std::find_if(at, end, blank);
    values.emplace_back(at, valueEnd);
    at = valueEnd;
  }
}

bool wholeNumber(const std::string& text, std::uint64_t& value) {
  // Eighteen digits always fit in 64 bits, so strtoull cannot overflow. The digit test refuses
  // signs and blanks, which strtoull would let through.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

// The whole text has to be used up: "1.5x" is refused. "nan" and "inf" pass, and callers deal with
// them where they matter.
bool realNumber(const std::string& text, double& value) {
  if (text.empty() || text.size() > 64) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// A value of the field's binary type, little-endian, as a double.
double binaryValue(const unsigned char* at, const PcdField& field) {
  std::uint64_t bits = 0;
  // Put together byte by byte, so neither the machine's byte order nor the alignment of the data
  // matters: the bytes 34 12 give 0x1234.
  for (unsigned i = 0; i < field.size; ++i) bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
  // A float is 4 or 8 bytes here, because readHeader() refuses smaller ones.
  if (field.type == 'F') {
    if (field.size == 4) {
      float value;
      const auto narrow = static_cast<std::uint32_t>(bits);
      std::memcpy(&value, &narrow, 4);
      return value;
    }
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
  }
  if (field.type == 'I') {
    // Extends the sign by moving the value to the top of the word and back. The single byte FF is
    // moved by 56 bits and comes back as -1, where an unsigned field gives 255.
    const unsigned shift = 64 - 8 * field.size;
    return static_cast<double>(static_cast<std::int64_t>(bits << shift) >> shift);
  }
  return static_cast<double>(bits);
}

// A packed colour as PCD keeps it: the bits of a float, or an integer.
std::uint32_t packedColor(const unsigned char* at, const PcdField& field) {
  // The type does not matter, as the bits are the same either way. At most four bytes are taken
  // and the highest is masked off: 0xFF102030 gives 0x102030.
  std::uint32_t bits = 0;
  for (unsigned i = 0; i < 4 && i < field.size; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return bits & 0xFFFFFFu;
}

std::uint32_t packedColorText(const std::string& text, const PcdField& field, bool& good) {
  double value = 0.0;
  good = realNumber(text, value);
  if (!good) return 0;
  // For a float field the text is the number whose 32 bits hold the colour, so it is narrowed to a
  // float before its bits are taken; a double's bits are laid out differently.
  if (field.type == 'F') {
    const float narrow = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &narrow, 4);
    return bits & 0xFFFFFFu;
  }
  // Written as a negation so that NaN fails too; casting a value outside the range would be
  // undefined.
  if (!(value >= 0.0 && value <= 4294967295.0)) {
    good = false;
    return 0;
  }
  return static_cast<std::uint32_t>(value) & 0xFFFFFFu;
}

// What readHeader() collects. The viewpoint is a translation followed by a quaternion with w
// first, and by default it moves nothing.
struct PcdHeader {
  std::vector<PcdField> fields;
  std::uint64_t width = 0, height = 0, points = 0;
  std::uint64_t pointBytes = 0, pointValues = 0;
  std::string data;
  double viewpoint[7] = {0, 0, 0, 1, 0, 0, 0};
};

// The first field of that name wins. The pointer leads into header.fields, so the header has to
// outlive it and keep its fields unchanged.
const PcdField* fieldNamed(const PcdHeader& header, const char* name) {
  for (const PcdField& field : header.fields)
    if (field.name == name) return &field;
  return nullptr;
}

// Goes line by line up to DATA, then checks the whole and lays out the fields. `dataStart` is set
// on success alone; after a failure `header` may be partly filled and is not to be used.
OdResult readHeader(const char* bytes, std::size_t size, PcdHeader& header, std::size_t& dataStart) {
  std::size_t at = 0;
  bool version = false, sizes = false, types = false, widthSeen = false, heightSeen = false, pointsSeen = false;
  std::vector<std::string> fieldNames;
  while (true) {
    if (at >= size || at > kMostHeaderBytes) return at >= size ? eEndOfFile : eInvalidInput;
    const char* end = static_cast<const char*>(std::memchr(bytes + at, '\n', size - at));
    const std::size_t lineEnd = end ? static_cast<std::size_t>(end - bytes) : size;
    const std::string line(bytes + at, lineEnd - at);
    // Also met by a DATA line without a newline, so on success `dataStart` is never beyond `size`.
    if (!end) return eEndOfFile;  // the header goes on past the end
    at = lineEnd + 1;
    const std::vector<std::string> items = words(line);
    if (items.empty() || items[0][0] == '#') continue;
    const std::string& key = items[0];
    const std::size_t n = items.size() - 1;
    if (key == "VERSION") {
      if (n != 1 || (items[1] != "0.7" && items[1] != ".7")) return eInvalidInput;
      version = true;
    } else if (key == "FIELDS" || key == "COLUMNS") {
      // A second FIELDS line is refused. The first has to come before SIZE, TYPE and COUNT, whose
      // values are matched to the fields by position.
      if (n == 0 || n > kMostFields || !fieldNames.empty()) return eInvalidInput;
      fieldNames.assign(items.begin() + 1, items.end());
      header.fields.assign(n, PcdField());
      for (std::size_t i = 0; i < n; ++i) header.fields[i].name = fieldNames[i];
    } else if (key == "SIZE" || key == "TYPE" || key == "COUNT") {
      if (fieldNames.empty() || n != header.fields.size()) return eInvalidInput;
      for (std::size_t i = 0; i < n; ++i) {
        PcdField& field = header.fields[i];
        if (key == "SIZE") {
          std::uint64_t value = 0;
          if (!wholeNumber(items[i + 1], value) || (value != 1 && value != 2 && value != 4 && value != 8))
            return eInvalidInput;
          field.size = static_cast<unsigned>(value);
        } else if (key == "TYPE") {
          if (items[i + 1].size() != 1 || std::strchr("FIU", items[i + 1][0]) == nullptr) return eInvalidInput;
          field.type = items[i + 1][0];
        } else if (!wholeNumber(items[i + 1], field.count) || field.count == 0 || field.count > kMostValuesPerField) {
          return eInvalidInput;
        }
      }
      // COUNT sets no flag as it may be left out; SIZE and TYPE may not.
      if (key == "SIZE") sizes = true;
      if (key == "TYPE") types = true;
    } else if (key == "WIDTH" || key == "HEIGHT" || key == "POINTS") {
      std::uint64_t value = 0;
      if (n != 1 || !wholeNumber(items[1], value)) return eInvalidInput;
      (key == "WIDTH" ? header.width : key == "HEIGHT" ? header.height : header.points) = value;
      (key == "WIDTH" ? widthSeen : key == "HEIGHT" ? heightSeen : pointsSeen) = true;
    } else if (key == "VIEWPOINT") {
      if (n != 7) return eInvalidInput;
      for (int i = 0; i < 7; ++i)
        if (!realNumber(items[i + 1], header.viewpoint[i]) || !std::isfinite(header.viewpoint[i])) return eInvalidInput;
    } else if (key == "DATA") {
      // Ends the header: the bytes after this line are points, possibly binary, and must not be
      // read as lines. The encoding is judged by the caller.
      if (n != 1) return eInvalidInput;
      header.data = items[1];
      break;
    } else {
      return eInvalidInput;
    }
  }
  if (!version || fieldNames.empty() || !sizes || !types || !widthSeen || !heightSeen) return eInvalidInput;
  // Holds the grid to 2^40 points, and divides so that the test itself cannot overflow: with a
  // height of 2 the width may be at most 2^39. A height of 0 is let through and gives no points.
  if (header.height != 0 && header.width > (std::uint64_t(1) << 40) / header.height) return eInvalidInput;
  const std::uint64_t grid = header.width * header.height;
  // POINTS may be left out, but if given it has to agree with width times height.
  if (!pointsSeen) header.points = grid;
  if (header.points != grid) return eInvalidInput;
  for (PcdField& field : header.fields) {
    if (field.type == 'F' && field.size < 4) return eInvalidInput;
    // Running sums give each field its place. Four fields x, y, z, rgb of 4 bytes and one value
    // each get offsets 0, 4, 8, 12 and columns 0 to 3, and a point takes 16 bytes.
    field.offset = header.pointBytes;
    field.column = header.pointValues;
    header.pointBytes += field.size * field.count;
    header.pointValues += field.count;
  }
  // The coordinates are required, as single values; PointSink uses their fields without a null
  // test.
  for (const char* axis : {"x", "y", "z"}) {
    const PcdField* field = fieldNamed(header, axis);
    if (!field || field->count != 1) return eInvalidInput;
  }
  dataStart = at;
  return eOk;
}

// A class label kept within its range; a value that is no number (a
// damaged file's) is class 0.
std::uint32_t labelOf(double value) {
  // Negated so that NaN ends here with zero and the negatives. The cap below comes before the
  // cast, which would be undefined for larger values: 3.7 gives 3, infinity the highest label.
  if (!(value > 0.0)) return 0;
  return value < 4294967295.0 ? static_cast<std::uint32_t>(value) : 4294967295u;
}

// What a point's values give the scan, however they were read.
class PointSink {
 public:
  // Looks up the fields once for all points and notes in scan.fields what the scan will carry.
  // "rgb" goes before "rgba", and normals count only with all three parts. It keeps pointers into
  // the header and a reference to the scan, so both have to outlive it.
  PointSink(const PcdHeader& header, OdPointCloudScan& scan) : m_scan(scan) {
    m_x = fieldNamed(header, "x");
    m_y = fieldNamed(header, "y");
    m_z = fieldNamed(header, "z");
    m_rgb = fieldNamed(header, "rgb");
    if (!m_rgb) m_rgb = fieldNamed(header, "rgba");
    m_intensity = fieldNamed(header, "intensity");
    m_nx = fieldNamed(header, "normal_x");
    m_ny = fieldNamed(header, "normal_y");
    m_nz = fieldNamed(header, "normal_z");
    m_label = fieldNamed(header, "label");
    scan.fields = 0;
    if (m_rgb) scan.fields |= OdPointCloudScan::kRgb;
    if (m_intensity) scan.fields |= OdPointCloudScan::kIntensity;
    if (m_nx && m_ny && m_nz) scan.fields |= OdPointCloudScan::kNormals;
    if (m_label) scan.fields |= OdPointCloudScan::kLabel;
  }

  template <class Value, class Color>
  void add(Value value, Color color) {
    const OdGePoint3d point(value(*m_x), value(*m_y), value(*m_z));
    // Leaves out a point without finite coordinates before anything is appended. The vectors that
    // are filled therefore stay in step, with index i the same point in each, and a scan may hold
    // fewer points than its header says.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return;
    m_scan.points.push_back(point);
    const unsigned fields = m_scan.fields;
    if (fields & OdPointCloudScan::kRgb) m_scan.colors.push_back(color(*m_rgb));
    if (fields & OdPointCloudScan::kIntensity) m_scan.intensities.push_back(static_cast<float>(value(*m_intensity)));
    if (fields & OdPointCloudScan::kNormals)
      m_scan.normals.emplace_back(value(*m_nx), value(*m_ny), value(*m_nz));
    if (fields & OdPointCloudScan::kLabel) m_scan.labels.push_back(labelOf(value(*m_label)));
  }

 private:
  OdPointCloudScan& m_scan;
  const PcdField *m_x, *m_y, *m_z, *m_rgb, *m_intensity, *m_nx, *m_ny, *m_nz, *m_label;
};

OdResult readBinary(const unsigned char* data, std::size_t size, const PcdHeader& header, OdPointCloudScan& scan) {
  // Divides instead of multiplying, so a huge count cannot overflow: 100 bytes at 16 a point hold
  // at most 6. Passing this also keeps the reserve below within what the file's size warrants.
  if (header.pointBytes == 0 || header.points > size / header.pointBytes) return eEndOfFile;
  PointSink sink(header, scan);
  scan.points.reserve(static_cast<std::size_t>(header.points));
  for (std::uint64_t i = 0; i < header.points; ++i) {
    const unsigned char* point = data + i * header.pointBytes;
    sink.add([&](const PcdField& field) { return binaryValue(point + field.offset, field); },
             [&](const PcdField& field) { return packedColor(point + field.offset, field); });
  }
  return eOk;
}

// The test up front turns away impossible counts before any line is read. Its + 1 allows for a
// last line without a newline: "1 2 3" is 5 bytes, and 5 / 6 is 0, yet it holds a point.
OdResult readAscii(const char* data, std::size_t size, const PcdHeader& header, OdPointCloudScan& scan) {
  // Each value takes a character and a separator at least.
  if (header.points > size / std::max<std::uint64_t>(1, header.pointValues * 2) + 1) return eEndOfFile;
  PointSink sink(header, scan);
  std::size_t at = 0;
  std::uint64_t read = 0;
  std::vector<std::string> values;
  while (read < header.points) {
    if (at >= size) return eEndOfFile;
    const char* end = static_cast<const char*>(std::memchr(data + at, '\n', size - at));
    const std::size_t lineEnd = end ? static_cast<std::size_t>(end - data) : size;
    // One value more than a point has is enough to show that the line is too long.
    lineValues(data + at, data + lineEnd, header.pointValues + 1, values);
    at = lineEnd + 1;
    // Blank lines are passed over and not counted as points.
    if (values.empty()) continue;
    // A wrong number of values on a line that ends with the file is taken for a file cut short,
    // elsewhere for a damaged one.
    if (values.size() != header.pointValues) return end ? eInvalidInput : eEndOfFile;
    bool good = true;
    // add() returns nothing, so the callbacks report a bad value through `good`. The point may
    // already have been appended by then, which does no harm because the caller drops the scan on
    // failure. Fields the sink does not ask for are not parsed.
    sink.add(
        [&](const PcdField& field) {
          double value = 0.0;
          if (!realNumber(values[field.column], value)) good = false;
          return value;
        },
        [&](const PcdField& field) {
          bool fine = true;
          const std::uint32_t color = packedColorText(values[field.column], field, fine);
          good = good && fine;
          return color;
        });
    if (!good) return eInvalidInput;
    ++read;
  }
  return eOk;
}

bool endsWithNoCase(const OdString& text, const wchar_t* ending) {
  const std::wstring whole = text.c_str();
  const std::wstring tail = ending;
  if (whole.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), whole.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

// True for a regular file alone, so a folder of the same name does not count as found.
bool isFile(const OdString& path) {
  struct stat status {};
  return !path.isEmpty() && ::stat(zarnNativePath(path.c_str()).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// One finder for the whole process, null until it is set.
OdPointCloudFileFinder g_finder = nullptr;

}  // namespace

OdGeMatrix3d OdPointCloudScan::fileTransform() const {
  double w = viewpointRotation[0], x = viewpointRotation[1], y = viewpointRotation[2], z = viewpointRotation[3];
  const double length = std::sqrt(w * w + x * x + y * y + z * z);
  OdGeMatrix3d matrix;
  // Brought to length 1, or the rotation would also distort the points. A quaternion of zeros has
  // no direction, so the matrix keeps its identity part and only the translation applies.
  if (length > 1e-12) {
    w /= length, x /= length, y /= length, z /= length;
    matrix(0, 0) = 1 - 2 * (y * y + z * z), matrix(0, 1) = 2 * (x * y - z * w), matrix(0, 2) = 2 * (x * z + y * w);
    matrix(1, 0) = 2 * (x * y + z * w), matrix(1, 1) = 1 - 2 * (x * x + z * z), matrix(1, 2) = 2 * (y * z - x * w);
    matrix(2, 0) = 2 * (x * z - y * w), matrix(2, 1) = 2 * (y * z + x * w), matrix(2, 2) = 1 - 2 * (x * x + y * y);
  }
  matrix(0, 3) = viewpointTranslation.x;
  matrix(1, 3) = viewpointTranslation.y;
  matrix(2, 3) = viewpointTranslation.z;
  return matrix;
}

// In the scan's own coordinates, without the viewpoint. A scan of no points gives a box that is
// not valid, which callers test for.
OdGeExtents3d OdPointCloudScan::extents() const {
  OdGeExtents3d box;
  for (const OdGePoint3d& point : points) box.addPoint(point);
  return box;
}

OdResult odReadPointCloudScan(const char* bytes, std::size_t size, OdPointCloudScan& scan) {
  // Emptied first and filled only at the end from `read`, so a failure at any stage leaves an
  // empty scan and no half-read points.
  scan = OdPointCloudScan();
  if (!bytes && size) return eInvalidInput;
  PcdHeader header;
  std::size_t dataStart = 0;
  OdResult status = readHeader(bytes, size, header, dataStart);
  if (status != eOk) return status;
  OdPointCloudScan read;
  read.viewpointTranslation = OdGeVector3d(header.viewpoint[0], header.viewpoint[1], header.viewpoint[2]);
  // The last four numbers keep their order, w first, as fileTransform() expects.
  std::copy(header.viewpoint + 3, header.viewpoint + 7, read.viewpointRotation);
  if (header.data == "ascii")
    status = readAscii(bytes + dataStart, size - dataStart, header, read);
  else if (header.data == "binary")
    status = readBinary(reinterpret_cast<const unsigned char*>(bytes) + dataStart, size - dataStart, header, read);
  else if (header.data == "binary_compressed")
    status = eNotImplementedYet;
  else
    status = eInvalidInput;
  if (status == eOk) scan = std::move(read);
  return status;
}

namespace {

OdResult readWholeFile(const OdString& path, std::string& bytes) {
  // Tested before opening because on some platforms a stream opens on a directory as well.
  if (!isFile(path)) return eCantOpenFile;
  std::ifstream in(zarnNativePath(path.c_str()), std::ios::binary);
  if (!in) return eCantOpenFile;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.bad() ? eCantOpenFile : eOk;
}

}  // namespace

OdResult odReadPointCloudScanFile(const OdString& path, OdPointCloudScan& scan) {
  std::string bytes;
  const OdResult status = readWholeFile(odResolvePointCloudPath(path), bytes);
  if (status != eOk) {
    // The reader that would have emptied the scan is not reached on this path, so it is done here.
    scan = OdPointCloudScan();
    return status;
  }
  return odReadPointCloudScan(bytes.data(), bytes.size(), scan);
}

// Reads a project: the line "RCP 1", then one scan path a line in UTF-8. The paths are given as
// written; joining them to the project's folder is left to the caller. On failure `scans` is
// empty.
OdResult odReadPointCloudProject(const char* bytes, std::size_t size, std::vector<OdString>& scans) {
  scans.clear();
  std::string text(bytes ? bytes : "", bytes ? size : 0);
  // A byte order mark would otherwise stay in front of "RCP 1" and make the first line fail.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  std::vector<OdString> found;
  bool first = true;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // The last line may lack its newline.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    line = start == std::string::npos ? std::string() : line.substr(start);
    if (first) {
      // Compared after trimming, so Windows line ends pass; a blank line ahead of it does not.
      if (line != "RCP 1") return eInvalidInput;
      first = false;
      continue;
    }
    if (line.empty()) continue;
    // The conversion below goes through c_str(), where a zero character would cut the path short
    // unnoticed.
    if (line.find('\0') != std::string::npos) return eInvalidInput;
    found.push_back(OdString(zarnFromUtf8(line).c_str()));
  }
  // Still set only if there was no line at all, as with an empty file or one holding just the byte
  // order mark.
  if (first) return text.empty() ? eEndOfFile : eInvalidInput;
  scans = std::move(found);
  return eOk;
}

OdResult odReadPointCloudProjectFile(const OdString& path, std::vector<OdString>& scans) {
  std::string bytes;
  const OdResult status = readWholeFile(odResolvePointCloudPath(path), bytes);
  if (status != eOk) {
    scans.clear();
    return status;
  }
  return odReadPointCloudProject(bytes.data(), bytes.size(), scans);
}

bool odIsPointCloudProjectPath(const OdString& path) { return endsWithNoCase(path, L".rcp"); }

// The path as stored wins if it is a file; the finder is asked only after that, and its answer has
// to be a file too. Otherwise the path comes back unchanged, and reading it then fails with
// eCantOpenFile.
OdString odResolvePointCloudPath(const OdString& path) {
  if (isFile(path)) return path;
  if (g_finder && !path.isEmpty()) {
    const OdString found = g_finder(path);
    if (isFile(found)) return found;
  }
  return path;
}

// Takes effect for later lookups. A definition that has already cached its content, even an empty
// one, keeps it until unload().
void odSetPointCloudFileFinder(OdPointCloudFileFinder finder) { g_finder = finder; }
