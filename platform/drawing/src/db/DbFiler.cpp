#include <drawing/DbFiler.h>
#include <drawing/GeAngle.h>

#include <win32/Utf16.h>

#include <charconv>
#include <cmath>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbFiler, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbDwgFiler, OdDbFiler)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbDxfFiler, OdDbFiler)

OdGePoint2d OdDbDwgFiler::rdPoint2d() {
  double x = rdDouble();
  return OdGePoint2d(x, rdDouble());
}

OdGePoint3d OdDbDwgFiler::rdPoint3d() {
  double x = rdDouble();
  double y = rdDouble();
  return OdGePoint3d(x, y, rdDouble());
}

OdGeVector2d OdDbDwgFiler::rdVector2d() {
  double x = rdDouble();
  return OdGeVector2d(x, rdDouble());
}

OdGeVector3d OdDbDwgFiler::rdVector3d() {
  double x = rdDouble();
  double y = rdDouble();
  return OdGeVector3d(x, y, rdDouble());
}

void OdDbDwgFiler::rdBinaryChunk(OdBinaryData& bytes) {
  OdInt32 size = rdInt32();
  bytes.clear();
  if (size <= 0 || filerStatus() != eOk)
    return;
  bytes.resize(static_cast<OdBinaryData::size_type>(size));
  rdBytes(bytes.asArrayPtr(), static_cast<OdUInt32>(size));
}

void OdDbDwgFiler::wrPoint2d(const OdGePoint2d& point) {
  wrDouble(point.x);
  wrDouble(point.y);
}

void OdDbDwgFiler::wrPoint3d(const OdGePoint3d& point) {
  wrDouble(point.x);
  wrDouble(point.y);
  wrDouble(point.z);
}

void OdDbDwgFiler::wrVector2d(const OdGeVector2d& vector) {
  wrDouble(vector.x);
  wrDouble(vector.y);
}

void OdDbDwgFiler::wrVector3d(const OdGeVector3d& vector) {
  wrDouble(vector.x);
  wrDouble(vector.y);
  wrDouble(vector.z);
}

OdGeScale3d OdDbDwgFiler::rdScale3d() {
  double x = rdDouble();
  double y = rdDouble();
  return OdGeScale3d(x, y, rdDouble());
}

void OdDbDwgFiler::wrScale3d(const OdGeScale3d& scale) {
  wrDouble(scale.sx);
  wrDouble(scale.sy);
  wrDouble(scale.sz);
}

void OdDbDwgFiler::wrText(const OdString& value) {
  const std::u16string units = zarnToUtf16(value.str());
  wrString(units.c_str());
}

void OdDbDwgFiler::wrBinaryChunk(const OdUInt8* data, OdUInt32 length) {
  wrInt32(static_cast<OdInt32>(length));
  if (length)
    wrBytes(data, length);
}

void OdDbDwgFiler::wrBinaryChunk(const OdBinaryData& bytes) {
  wrBinaryChunk(bytes.getPtr(), bytes.length());
}

bool OdDbDxfFiler::atSubclassData(const OdString& name) {
  if (atEOF())
    return false;
  if (nextItem() == 100) {
    OdString marker = rdString();
    if (marker == name)
      return true;
  }
  pushBackItem();
  return false;
}

bool OdDbDxfFiler::atExtendedData() {
  if (atEOF())
    return true;
  bool extended = nextItem() == 1001;
  pushBackItem();
  return extended;
}

bool OdDbDxfFiler::atEndOfClassData() {
  if (atEOF())
    return true;
  int groupCode = nextItem();
  pushBackItem();
  return groupCode == 100 || groupCode == 1001 || groupCode == 0 || groupCode < 0;
}

namespace {

// Of the radians next to the quotient, the one that writes back as the
// same degrees, where there is one.
double radiansOfDegrees(double degrees) {
  const double radians = degrees * kPi / 180.0;
  if (!std::isfinite(radians) || radians * 180.0 / kPi == degrees)
    return radians;
  double below = radians;
  double above = radians;
  for (int step = 0; step < 4; ++step) {
    below = std::nextafter(below, -HUGE_VAL);
    above = std::nextafter(above, HUGE_VAL);
    if (below * 180.0 / kPi == degrees)
      return below;
    if (above * 180.0 / kPi == degrees)
      return above;
  }
  return radians;
}

// The degrees to write for the radians: rounded to 15 digits where those
// read back as the same radians, as a user or program wrote them. Radians
// read from "30" give 29.999999999999996 when multiplied back, as no
// radians give 30 exactly.
double degreesOfRadians(double radians) {
  const double degrees = radians * 180.0 / kPi;
  if (!std::isfinite(degrees))
    return degrees;
  char text[40];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, degrees, std::chars_format::general, 15);
  double rounded = 0.0;
  if (written.ec == std::errc() && std::from_chars(text, written.ptr, rounded).ec == std::errc() &&
      radiansOfDegrees(rounded) == radians)
    return rounded;
  return degrees;
}

}  // namespace

double OdDbDxfFiler::rdAngle() {
  return radiansOfDegrees(rdDouble());
}

void OdDbDxfFiler::wrAngle(int groupCode, double radians) {
  wrDouble(groupCode, degreesOfRadians(radians));
}

void OdDbDxfFiler::wrDoubleOpt(int groupCode, double value, double defaultValue) {
  if (value != defaultValue)
    wrDouble(groupCode, value);
}

void OdDbDxfFiler::wrInt16Opt(int groupCode, OdInt16 value, OdInt16 defaultValue) {
  if (value != defaultValue)
    wrInt16(groupCode, value);
}

void OdDbDxfFiler::wrVector3dOpt(int groupCode, const OdGeVector3d& value,
                                 const OdGeVector3d& defaultValue) {
  if (!value.isEqualTo(defaultValue))
    wrVector3d(groupCode, value);
}
