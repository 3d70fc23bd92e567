#include "DxfTextWriter.h"

#include "DxfValueText.h"

#include <win32/Utf16.h>

#include <algorithm>
#include <cctype>


namespace oddb::dxf {

namespace {

// Pieces of this size go to the sink.
constexpr size_t kTextPieceSize = 1 << 20;

}  // namespace

void DxfTextWriter::flush() {
  if (m_sink && !m_text.empty()) {
    m_sink(m_text);
    m_text.clear();
  }
}

void DxfTextWriter::line(int groupCode, std::string_view value) {
  // The group code right-aligned in three columns.
  char code[16];
  char* end = code + sizeof code;
  char* start = end;
  *--start = '\n';
  unsigned magnitude = static_cast<unsigned>(groupCode < 0 ? -groupCode : groupCode);
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (groupCode < 0)
    *--start = '-';
  while (end - start < 4)
    *--start = ' ';
  if (groupCode == 100 && m_appGroups)
    writeAppGroups(&m_marker, true);  // the part before ends
  m_text.append(start, end);
  m_text.append(value);
  m_text += '\n';
  if (m_sink && m_text.size() >= kTextPieceSize)
    flush();
  if (groupCode == 100 && m_appGroups) {
    m_marker.assign(value);
    writeAppGroups(&m_marker, false);
  }
}

void DxfTextWriter::setClassAppGroups(const ClassAppGroupList* groups) {
  m_appGroups = groups;
  m_appGroupsWritten.assign(groups ? groups->size() : 0, false);
  m_marker.clear();
}

void DxfTextWriter::writeUnplacedAppGroups() {
  if (m_appGroups) {
    writeAppGroups(&m_marker, true);
    writeAppGroups(nullptr, true);
  }
  setClassAppGroups(nullptr);
}

void DxfTextWriter::writeAppGroups(const std::string* marker, bool atEnd) {
  const ClassAppGroupList* groups = m_appGroups;
  m_appGroups = nullptr;  // their own lines place nothing
  const auto sameName = [](const std::string& a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (size_t i = 0; i < groups->size(); ++i) {
    const ClassAppGroup& group = (*groups)[i];
    if (m_appGroupsWritten[i] || (marker && (group.atEnd != atEnd || !sameName(group.marker, *marker))))
      continue;
    m_appGroupsWritten[i] = true;
    for (const KeptItem& item : group.items)
      line(item.code, item.text);
  }
  m_appGroups = groups;
}

void DxfTextWriter::wrName(int groupCode, const char* name) {
  line(groupCode, name);
}

void DxfTextWriter::wrText(int groupCode, std::string_view value) {
  line(groupCode, value);
}

void DxfTextWriter::wrString(int groupCode, const OdString& value) {
  line(groupCode, escapeText(value));
}

void DxfTextWriter::wrBool(int groupCode, bool value) {
  line(groupCode, value ? "1" : "0");
}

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
  // Upper-case hexadecimal, as OdDbHandle::ascii() gives it.
  static const char kDigits[] = "0123456789ABCDEF";
  char text[16];
  char* start = text + sizeof text;
  OdUInt64 value = static_cast<OdUInt64>(handle);
  do {
    *--start = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  line(groupCode, std::string_view(start, static_cast<size_t>(text + sizeof text - start)));
}

void DxfTextWriter::wrBinaryChunk(int groupCode, const OdBinaryData& bytes) {
  line(groupCode, formatHex(bytes));
}

}  // namespace oddb::dxf
