#pragma once
// The records of a DXB drawing interchange file, read from bytes in memory
// into the shapes they draw, in UCS coordinates. Outside bytes: every
// count and size is checked against the bytes given, and a record that is
// cut short, unknown or holds a number that is not finite ends the reading
// before anything is made of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

struct DxbPoint {
  double x = 0.0, y = 0.0, z = 0.0;
};

struct DxbVertex {
  DxbPoint point;
  double startWidth = 0.0, endWidth = 0.0, bulge = 0.0;
};

// What the records draw and set, as they are read.
class DxbShapeSink {
 public:
  virtual ~DxbShapeSink() = default;
  virtual void line(const DxbPoint& from, const DxbPoint& to) = 0;
  virtual void point(const DxbPoint& at) = 0;
  virtual void circle(const DxbPoint& centre, double radius) = 0;
  // Angles in radians.
  virtual void arc(const DxbPoint& centre, double radius, double startAngle, double endAngle) = 0;
  // The corners in file order; trace or 2D solid.
  virtual void filledQuad(bool trace, const DxbPoint (&corners)[4]) = 0;
  virtual void face(const DxbPoint (&corners)[4]) = 0;
  // At least one vertex; constantWidth 0 when none was set.
  virtual void polyline(int closureFlag, const std::vector<DxbVertex>& vertices, double constantWidth) = 0;
  // 0 by block to 256 by layer.
  virtual void colour(int index) = 0;
  // The name's 8-bit characters as they stand in the file.
  virtual void layer(const std::string& name) = 0;
};

// Why a reading ended.
enum class DxbReadEnd {
  kEndRecord,      // the end-of-file record: the whole file was read
  kUnknownRecord,  // a type byte the format does not have
  kCutShort,       // a record, or a layer name, runs to or past the file's end
  kBadNumber,      // a number, or a coordinate made of it, that is not finite
};

class DxbRecordReader {
 public:
  // The 19 bytes every DXB file begins with.
  static constexpr std::size_t kHeaderSize = 19;
  // Whether the bytes are long enough (20 at least) and begin with the header.
  static bool hasHeader(const unsigned char* bytes, std::size_t size);

  // The bytes stay the caller's and must outlive the reader.
  DxbRecordReader(const unsigned char* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

  // Reads the records after the header, handing each shape to the sink as
  // soon as its record is read. True when an end-of-file record was reached.
  bool readRecords(DxbShapeSink& sink);
  DxbReadEnd end() const { return m_end; }
  // Offset of the record that ended the reading.
  std::size_t endOffset() const { return m_endOffset; }

 private:
  bool realMode() const { return m_numberSize == 8; }
  // Numbers at the offset, which the caller has checked lies inside.
  std::int16_t int16At(std::size_t at) const;
  double realAt(std::size_t at) const;
  double numberAt(std::size_t at) const;      // N
  double longNumberAt(std::size_t at) const;  // L
  // The file's (x, y) at the offset as a UCS point.
  DxbPoint pointAt(std::size_t at) const;
  DxbPoint point3dAt(std::size_t at) const;
  // Size of the record at the offset with its type byte; 0 for an unknown type.
  std::size_t recordSize(std::size_t at) const;
  bool readRecord(std::size_t at, DxbShapeSink& sink);
  void readPolylineRecord(unsigned type, std::size_t at, DxbShapeSink& sink);

  const unsigned char* m_bytes;
  std::size_t m_size;
  std::size_t m_numberSize = 2;  // N
  std::size_t m_longSize = 4;    // L
  double m_scale = 1.0;
  double m_savedScale = 1.0;
  double m_baseX = 0.0, m_baseY = 0.0;
  bool m_finite = true;  // cleared by any number that is not finite

  bool m_polylineOpen = false;
  int m_closureFlag = 0;
  bool m_firstVertex = false;
  bool m_holdsVertex = false;
  DxbPoint m_heldVertex;
  double m_startWidth = 0.0, m_endWidth = 0.0, m_bulge = 0.0, m_constantWidth = 0.0;
  std::vector<DxbVertex> m_vertices;

  DxbPoint m_remembered;        // end of the last line, third corner of the last trace
  DxbPoint m_rememberedSecond;  // fourth corner of the last trace

  DxbReadEnd m_end = DxbReadEnd::kEndRecord;
  std::size_t m_endOffset = 0;
};

#pragma GCC visibility pop
