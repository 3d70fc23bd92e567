/*
 * Walks DXB bytes record by record and hands the shapes to a DxbShapeSink. readRecords sizes a
 * record with recordSize, checks that it fits in the bytes, and only then lets readRecord decode
 * it; the number readers check no bounds and depend on that order. Scale, base point, number mode
 * and the last end points persist between records, so a record's meaning depends on those before
 * it. Polyline records go on to readPolylineRecord, which gathers vertices until the sequence end
 * and then delivers them in one call.
 */
#include <sculptor/transform/DxbRecords.h>

#include <cmath>
#include <cstring>

namespace {

// The line end, the 0x1A byte and the closing zero count as header: 15 characters of text and 4
// more bytes make 19.
constexpr char kDxbHeader[DxbRecordReader::kHeaderSize] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'D', 'X',
                                                           'B', ' ', '1', '.', '0', '\r', '\n', '\x1a', '\0'};
constexpr double kDxbDegree = 3.14159265358979323846 / 180.0;
// Integer mode: arc angles in millionths of a degree, bulges times 65536.
constexpr double kDxbMicroDegree = 1000000.0;
constexpr double kDxbBulgeUnit = 1.0 / 65536.0;

// The byte that opens each record. A new type needs a size in recordSize as well as a case in the
// readers, since size 0 ends the reading.
enum DxbType : unsigned {
  kDxbEnd = 0,
  kDxbLine = 1,
  kDxbPoint = 2,
  kDxbCircle = 3,
  kDxbArc = 8,
  kDxbTrace = 9,
  kDxbSolid = 11,
  kDxbSequenceEnd = 17,
  kDxbPolyline = 19,
  kDxbVertex = 20,
  kDxbFace = 22,
  kDxbScale = 128,
  kDxbLayer = 129,
  kDxbLineExtension = 130,
  kDxbTraceExtension = 131,
  kDxbBlockBase = 132,
  kDxbBulge = 133,
  kDxbWidth = 134,
  kDxbNumberMode = 135,
  kDxbColour = 136,
  kDxbLine3dExtension = 137,
};

bool dxbFinitePoint(const DxbPoint& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace

bool DxbRecordReader::hasHeader(const unsigned char* bytes, std::size_t size) {
  // Strictly greater, so that at least one type byte follows the header.
  return bytes && size > kHeaderSize && std::memcmp(bytes, kDxbHeader, kHeaderSize) == 0;
}

std::int16_t DxbRecordReader::int16At(std::size_t at) const {
  // Low byte first; the cast to signed makes FF FF read as -1 instead of 65535.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(m_bytes[at] | (m_bytes[at + 1] << 8)));
}

double DxbRecordReader::realAt(std::size_t at) const {
  std::uint64_t bits = 0;
  // Assembles the value from the highest byte down, so neither the machine's byte order nor the
  // alignment of the offset matters; memcpy then takes the bits as a double.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | m_bytes[at + i];
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

double DxbRecordReader::numberAt(std::size_t at) const { return realMode() ? realAt(at) : int16At(at); }

double DxbRecordReader::longNumberAt(std::size_t at) const {
  if (m_longSize == 8) return realAt(at);
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | m_bytes[at + i];
  // Through the signed type, so that negative angles and bulges keep their sign.
  return static_cast<std::int32_t>(bits);
}

DxbPoint DxbRecordReader::pointAt(std::size_t at) const {
  // The scale applies to the file's number only, not to the base: with scale 0.5 and base x 10,
  // the number 4 gives 12.
  return {m_scale * numberAt(at) + m_baseX, m_scale * numberAt(at + m_numberSize) + m_baseY, 0.0};
}

DxbPoint DxbRecordReader::point3dAt(std::size_t at) const {
  DxbPoint point = pointAt(at);
  // The base point has only x and y, so z is scaled but not shifted.
  point.z = m_scale * numberAt(at + 2 * m_numberSize);
  return point;
}

// Sizes follow the number mode in force: a line takes 1 + 4 * 2 = 9 bytes in integer mode and 33
// in real mode. The offset must lie inside the bytes.
std::size_t DxbRecordReader::recordSize(std::size_t at) const {
  const std::size_t n = m_numberSize, l = m_longSize;
  switch (m_bytes[at]) {
    case kDxbEnd:
    case kDxbSequenceEnd: return 1;
    case kDxbLine: return 1 + 4 * n;
    case kDxbPoint:
    case kDxbVertex:
    case kDxbLineExtension:
    case kDxbBlockBase:
    case kDxbWidth: return 1 + 2 * n;
    case kDxbCircle:
    case kDxbLine3dExtension: return 1 + 3 * n;
    case kDxbArc: return 1 + 3 * n + 2 * l;
    case kDxbTrace:
    case kDxbSolid: return 1 + 8 * n;
    case kDxbPolyline:
    case kDxbNumberMode:
    case kDxbColour: return 3;
    case kDxbFace: return 1 + 12 * n;
    // One type byte and an 8-byte real, whichever number mode is set.
    case kDxbScale: return 9;
    case kDxbTraceExtension: return 1 + 4 * n;
    case kDxbBulge: return 1 + l;
    case kDxbLayer: {
      // The name's zero byte must come before the file's last byte.
      const void* zero = std::memchr(m_bytes + at + 1, 0, m_size - at - 1);
      if (!zero) return m_size - at;  // runs to the end: cut short below
      // Counts from the type byte through the zero: a layer named AB takes 4 bytes.
      return static_cast<const unsigned char*>(zero) - (m_bytes + at) + 1;
    }
    default: return 0;
  }
}

bool DxbRecordReader::readRecords(DxbShapeSink& sink) {
  std::size_t at = kHeaderSize;
  for (;;) {
    // Noted before any check, so that endOffset points at the record that stopped the reading.
    m_endOffset = at;
    if (at >= m_size) {
      m_end = DxbReadEnd::kCutShort;
      return false;
    }
    // Tested ahead of the size check because this record may be the last byte of the file, with
    // nothing after it.
    if (m_bytes[at] == kDxbEnd) {
      m_end = DxbReadEnd::kEndRecord;
      return true;
    }
    // The offset is below m_size here, so the subtraction in the size check below cannot wrap
    // around.
    const std::size_t size = recordSize(at);
    if (size == 0) {
      m_end = DxbReadEnd::kUnknownRecord;
      return false;
    }
    // Every record needs one byte after it, where the next type byte lies.
    if (size >= m_size - at) {
      m_end = DxbReadEnd::kCutShort;
      return false;
    }
    if (!readRecord(at, sink)) {
      m_end = DxbReadEnd::kBadNumber;
      return false;
    }
    at += size;
  }
}

bool DxbRecordReader::readRecord(std::size_t at, DxbShapeSink& sink) {
  const unsigned type = m_bytes[at];
  const std::size_t payload = at + 1, n = m_numberSize;
  // readPolylineRecord returns nothing and reports a bad number through this flag, so it starts
  // true for each record.
  m_finite = true;
  switch (type) {
    case kDxbLine: {
      const DxbPoint from = pointAt(payload), to = pointAt(payload + 2 * n);
      // Checked before the sink is called, so a bad number draws nothing, not even half a shape.
      // The other shapes do the same.
      if (!dxbFinitePoint(from) || !dxbFinitePoint(to)) return false;
      sink.line(from, to);
      m_remembered = to;
      return true;
    }
    case kDxbLineExtension: {
      const DxbPoint to = pointAt(payload);
      if (!dxbFinitePoint(to)) return false;
      // The remembered point is already in UCS coordinates; a scale or base change since then does
      // not move it.
      sink.line(m_remembered, to);
      m_remembered = to;
      return true;
    }
    case kDxbPoint: {
      const DxbPoint position = pointAt(payload);
      if (!dxbFinitePoint(position)) return false;
      sink.point(position);
      return true;
    }
    case kDxbCircle:
    case kDxbArc: {
      const DxbPoint centre = pointAt(payload);
      // A negative scale turns the points half a turn about the base: the
      // radius stays a size and an arc's angles turn with the points.
      const double radius = std::fabs(m_scale * numberAt(payload + 2 * n));
      if (!dxbFinitePoint(centre) || !std::isfinite(radius)) return false;
      if (type == kDxbCircle) {
        sink.circle(centre, radius);
        return true;
      }
      // In integer mode 90000000 stands for 90 degrees and gives pi/2; a negative scale adds pi,
      // making it 3 pi/2.
      const double unit = realMode() ? kDxbDegree : kDxbDegree / kDxbMicroDegree;
      const double turn = m_scale < 0.0 ? 180.0 * kDxbDegree : 0.0;
      const double start = longNumberAt(payload + 3 * n) * unit + turn;
      const double end = longNumberAt(payload + 3 * n + m_longSize) * unit + turn;
      if (!std::isfinite(start) || !std::isfinite(end)) return false;
      sink.arc(centre, radius, start, end);
      return true;
    }
    case kDxbTrace:
    case kDxbSolid: {
      DxbPoint corners[4];
      for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = pointAt(payload + 2 * n * i);
        if (!dxbFinitePoint(corners[i])) return false;
      }
      sink.filledQuad(type == kDxbTrace, corners);
      // Only a trace can be extended, so a solid leaves the remembered corners alone.
      if (type == kDxbTrace) {
        m_remembered = corners[2];
        m_rememberedSecond = corners[3];
      }
      return true;
    }
    case kDxbTraceExtension: {
      // The previous trace's third and fourth corners become the first and second of this one, so
      // the two share an edge.
      DxbPoint corners[4] = {m_remembered, m_rememberedSecond, pointAt(payload), pointAt(payload + 2 * n)};
      if (!dxbFinitePoint(corners[2]) || !dxbFinitePoint(corners[3])) return false;
      sink.filledQuad(true, corners);
      m_remembered = corners[2];
      m_rememberedSecond = corners[3];
      return true;
    }
    case kDxbFace: {
      DxbPoint corners[4];
      for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = point3dAt(payload + 3 * n * i);
        if (!dxbFinitePoint(corners[i])) return false;
      }
      sink.face(corners);
      return true;
    }
    case kDxbLine3dExtension:
      return true;  // read past: nothing is drawn
    case kDxbScale: {
      const double scale = realAt(payload);
      if (!std::isfinite(scale)) return false;
      // Kept twice because real mode sets the working scale to 1: after a scale of 0.01, switching
      // to real mode and back to integer mode brings 0.01 back.
      m_scale = m_savedScale = scale;
      return true;
    }
    case kDxbBlockBase: {
      // Not read with pointAt, which would add the old base to the new one.
      const double x = m_scale * numberAt(payload), y = m_scale * numberAt(payload + n);
      if (!std::isfinite(x) || !std::isfinite(y)) return false;
      m_baseX = x;
      m_baseY = y;
      return true;
    }
    case kDxbNumberMode:
      // Zero selects integer mode, anything else real mode. The new sizes hold from the next
      // record on.
      if (int16At(payload) == 0) {
        m_numberSize = 2;
        m_longSize = 4;
        m_scale = m_savedScale;
      } else {
        m_numberSize = m_longSize = 8;
        m_scale = 1.0;
      }
      return true;
    case kDxbColour: {
      // Read as unsigned, so one comparison covers both ends: -1 becomes 65535 and is passed over,
      // and the reading goes on.
      const unsigned index = static_cast<std::uint16_t>(int16At(payload));
      if (index <= 256) sink.colour(static_cast<int>(index));
      return true;
    }
    case kDxbLayer: {
      const char* name = reinterpret_cast<const char*>(m_bytes + payload);
      sink.layer(std::string(name));  // its zero byte lies inside, as recordSize found
      return true;
    }
    default:
      readPolylineRecord(type, payload, sink);
      return m_finite;
  }
}

// A vertex is held back until the next vertex or the sequence end, because the widths and bulge of
// the segment it starts come after it. For vertex A, bulge 0.5, vertex B, end: A is stored with
// 0.5 when B arrives, and B with 0 at the end.
void DxbRecordReader::readPolylineRecord(unsigned type, std::size_t payload, DxbShapeSink& sink) {
  switch (type) {
    case kDxbPolyline:
      // A polyline still open is dropped.
      m_polylineOpen = true;
      m_closureFlag = int16At(payload);
      m_firstVertex = true;
      m_holdsVertex = false;
      m_startWidth = m_endWidth = m_bulge = m_constantWidth = 0.0;
      m_vertices.clear();
      return;
    case kDxbWidth: {
      // A width is a size: a negative scale mirrors the points, not the widths.
      const double start = std::fabs(m_scale * numberAt(payload));
      const double end = std::fabs(m_scale * numberAt(payload + m_numberSize));
      m_finite = std::isfinite(start) && std::isfinite(end);
      if (!m_finite) return;
      // A width ahead of the first vertex sets the constant width of the whole polyline, from its
      // start value alone; later ones set the segment's two widths.
      if (m_firstVertex) {
        m_constantWidth = start;
      } else {
        m_startWidth = start;
        m_endWidth = end;
      }
      return;
    }
    case kDxbBulge: {
      // Integer 65536 gives a bulge of 1, a half circle; real mode stores the bulge itself.
      const double bulge = longNumberAt(payload) * (m_longSize == 8 ? 1.0 : kDxbBulgeUnit);
      m_finite = std::isfinite(bulge);
      if (m_finite) m_bulge = bulge;
      return;
    }
    case kDxbVertex: {
      const DxbPoint point = pointAt(payload);
      m_finite = dxbFinitePoint(point);
      // A vertex outside a polyline is checked for bad numbers but otherwise ignored.
      if (!m_finite || !m_polylineOpen) return;
      if (m_firstVertex) {
        m_firstVertex = false;
      } else {
        m_vertices.push_back({m_heldVertex, m_startWidth, m_endWidth, m_bulge});
        // The bulge belongs to one segment only, while the widths carry on until another width
        // record changes them.
        m_bulge = 0.0;
      }
      m_heldVertex = point;
      m_holdsVertex = true;
      return;
    }
    case kDxbSequenceEnd:
      if (!m_polylineOpen) return;
      // A polyline whose vertices were never read makes nothing.
      if (m_holdsVertex) {
        // No further vertex will push the last one, so it is stored here.
        m_vertices.push_back({m_heldVertex, m_startWidth, m_endWidth, m_bulge});
        sink.polyline(m_closureFlag, m_vertices, m_constantWidth);
      }
      m_polylineOpen = m_firstVertex = m_holdsVertex = false;
      m_vertices.clear();
      return;
    default:
      return;
  }
}
