/*
 * Files DXF groups as text by appending to one string in memory. Each typed method formats its
 * value and passes it to line(), which adds the group code and both line ends; points, vectors and
 * ids first go through the method for a simpler type.
 */
#include "DxfTextWriter.h"

#include "DxfValueText.h"

#include <win32/Utf16.h>

#include <cstdio>

namespace oddb::dxf {

// Codes are padded to three places, so 0 becomes "  0" and 1071 stays as it is. The value must
// hold no line break, or the pairs of lines after it would shift.
void DxfTextWriter::line(int groupCode, const std::string& value) {
  char code[16];
  std::snprintf(code, sizeof code, "%3d\n", groupCode);
  m_text += code;
  m_text += value;
  m_text += '\n';
}

// Goes out unescaped, so it suits fixed names such as "SECTION"; drawing text belongs in wrString.
void DxfTextWriter::wrName(int groupCode, const char* name) {
  line(groupCode, name);
}

void DxfTextWriter::wrString(int groupCode, const OdString& value) {
  line(groupCode, escapeText(value));
}

void DxfTextWriter::wrBool(int groupCode, bool value) {
  line(groupCode, value ? "1" : "0");
}

// to_string takes the value as an int, so it is written as a number and not as a character.
void DxfTextWriter::wrInt8(int groupCode, OdInt8 value) {
  line(groupCode, std::to_string(value));
}

void DxfTextWriter::wrInt16(int groupCode, OdInt16 value) {
  line(groupCode, std::to_string(value));
}

void DxfTextWriter::wrInt32(int groupCode, OdInt32 value) {
  line(groupCode, std::to_string(value));
}

void DxfTextWriter::wrInt64(int groupCode, OdInt64 value) {
  line(groupCode, std::to_string(value));
}

void DxfTextWriter::wrDouble(int groupCode, double value) {
  line(groupCode, formatReal(value));
}

void DxfTextWriter::wrPoint2d(int groupCode, const OdGePoint2d& point) {
  line(groupCode, formatReal(point.x));
  line(groupCode + 10, formatReal(point.y));
}

// The axes lie ten codes apart: a point at 10 fills 10, 20 and 30, which readDxfItems joins again.
void DxfTextWriter::wrPoint3d(int groupCode, const OdGePoint3d& point) {
  line(groupCode, formatReal(point.x));
  line(groupCode + 10, formatReal(point.y));
  line(groupCode + 20, formatReal(point.z));
}

void DxfTextWriter::wrVector2d(int groupCode, const OdGeVector2d& vector) {
  wrPoint2d(groupCode, OdGePoint2d(vector.x, vector.y));
}

void DxfTextWriter::wrVector3d(int groupCode, const OdGeVector3d& vector) {
  wrPoint3d(groupCode, OdGePoint3d(vector.x, vector.y, vector.z));
}

void DxfTextWriter::wrObjectId(int groupCode, const OdDbObjectId& id) {
  wrHandle(groupCode, id.getHandle());
}

void DxfTextWriter::wrHandle(int groupCode, const OdDbHandle& handle) {
  line(groupCode, zarnToUtf8(handle.ascii().str()));
}

void DxfTextWriter::wrBinaryChunk(int groupCode, const OdBinaryData& bytes) {
  line(groupCode, formatHex(bytes));
}

}  // namespace oddb::dxf
