#include "DxfTextWriter.h"

#include "DxfValueText.h"

#include <win32/Utf16.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <cwchar>


namespace oddb::dxf {

namespace {

// Pieces of this size go to the sink.
constexpr size_t kTextPieceSize = 1 << 20;
// A group code's columns and line end: a sign and ten digits at most.
constexpr size_t kCodeMost = 12;

// Whether the text is written as it stands: plain ASCII, nothing escaped
// (names, markers, numbers as text, most texts).
bool isPlainText(const wchar_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < 0x20 || text[i] >= 0x7F || text[i] == L'^')
      return false;
  }
  return true;
}

}  // namespace

void DxfTextWriter::flush() {
  if (m_used == 0)
    return;
  if (m_sink)
    m_sink(std::string_view(m_piece.get(), m_used));
  else
    m_text.append(m_piece.get(), m_used);
  m_used = 0;
}

char* DxfTextWriter::room(size_t size) {
  if (m_used + size > m_capacity) {
    flush();
    if (size > m_capacity) {
      m_capacity = std::max(kTextPieceSize + (64 << 10), size);
      m_piece.reset(new char[m_capacity]);  // not cleared: written before read
    }
  }
  return m_piece.get() + m_used;
}

char* DxfTextWriter::putCode(char* out, int groupCode) {
  char digits[kCodeMost];
  char* start = digits + sizeof digits;
  unsigned magnitude = groupCode < 0 ? 0u - static_cast<unsigned>(groupCode) : static_cast<unsigned>(groupCode);
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (groupCode < 0)
    *--start = '-';
  const size_t length = static_cast<size_t>(digits + sizeof digits - start);
  for (size_t pad = length; pad < 3; ++pad)
    *out++ = ' ';
  std::memcpy(out, start, length);
  out += length;
  *out++ = '\n';
  return out;
}

template <class Write>
void DxfTextWriter::lineWith(int groupCode, size_t most, Write&& write) {
  if (groupCode == 100 && m_appGroups)
    writeAppGroups(&m_marker, true);  // the part before ends
  char* const start = room(kCodeMost + most + 1);
  char* const value = putCode(start, groupCode);
  char* out = write(value);
  if (groupCode == 100 && m_appGroups)
    m_marker.assign(value, out);
  *out++ = '\n';
  m_used += static_cast<size_t>(out - start);
  if (m_used >= kTextPieceSize)
    flush();
  if (groupCode == 100 && m_appGroups)
    writeAppGroups(&m_marker, false);
}

void DxfTextWriter::line(int groupCode, std::string_view value) {
  lineWith(groupCode, value.size(), [value](char* out) {
    std::memcpy(out, value.data(), value.size());
    return out + value.size();
  });
}

void DxfTextWriter::lineOfInteger(int groupCode, OdInt64 value) {
  lineWith(groupCode, 20, [value](char* out) { return std::to_chars(out, out + 20, value).ptr; });
}

void DxfTextWriter::lineOfReal(int groupCode, double value) {
  lineWith(groupCode, kRealTextMost, [value](char* out) { return formatReal(value, out); });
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

void DxfTextWriter::plainLine(int groupCode, const OdChar* text, size_t length) {
  lineWith(groupCode, length, [text, length](char* out) {
    for (size_t i = 0; i < length; ++i)
      *out++ = static_cast<char>(text[i]);
    return out;
  });
}

void DxfTextWriter::wrString(int groupCode, const OdString& value) {
  const std::wstring& text = value.str();
  if (isPlainText(text.data(), text.size()))
    plainLine(groupCode, text.data(), text.size());
  else
    line(groupCode, escapeText(value));
}

void DxfTextWriter::wrMarkerLiteral(const OdChar* name) {
  const size_t length = name ? std::wcslen(name) : 0;
  if (isPlainText(name, length))
    plainLine(100, name, length);
  else
    wrString(100, OdString(name));
}

void DxfTextWriter::wrBool(int groupCode, bool value) {
  line(groupCode, value ? "1" : "0");
}

void DxfTextWriter::wrInt8(int groupCode, OdInt8 value) {
  lineOfInteger(groupCode, value);
}

void DxfTextWriter::wrInt16(int groupCode, OdInt16 value) {
  lineOfInteger(groupCode, value);
}

void DxfTextWriter::wrInt32(int groupCode, OdInt32 value) {
  lineOfInteger(groupCode, value);
}

void DxfTextWriter::wrInt64(int groupCode, OdInt64 value) {
  lineOfInteger(groupCode, value);
}

void DxfTextWriter::wrDouble(int groupCode, double value) {
  lineOfReal(groupCode, value);
}

void DxfTextWriter::wrPoint2d(int groupCode, const OdGePoint2d& point) {
  lineOfReal(groupCode, point.x);
  lineOfReal(groupCode + 10, point.y);
}

void DxfTextWriter::wrPoint3d(int groupCode, const OdGePoint3d& point) {
  lineOfReal(groupCode, point.x);
  lineOfReal(groupCode + 10, point.y);
  lineOfReal(groupCode + 20, point.z);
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
  const OdUInt64 value = static_cast<OdUInt64>(handle);
  lineWith(groupCode, 16, [value](char* out) {
    static const char kDigits[] = "0123456789ABCDEF";
    int digits = 1;
    while (digits < 16 && (value >> (4 * digits)) != 0)
      ++digits;
    for (int i = digits - 1; i >= 0; --i)
      *out++ = kDigits[(value >> (4 * i)) & 0xF];
    return out;
  });
}

void DxfTextWriter::wrBinaryChunk(int groupCode, const OdBinaryData& bytes) {
  line(groupCode, formatHex(bytes));
}

}  // namespace oddb::dxf
