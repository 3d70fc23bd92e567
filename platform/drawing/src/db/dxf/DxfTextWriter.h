#pragma once
// A DXF filer that writes ASCII DXF lines: the group code right-aligned in
// three columns, then the value on a line of its own. Points take one
// line pair per coordinate (x at the code, y at code + 10, z at code + 20).
// Ids are written as their handles.
#include <drawing/DbFiler.h>
#include <drawing/KeptDxfItem.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oddb::dxf {

class DxfTextWriter : public OdDbDxfFiler {
 public:
  // Where the text goes piece by piece, so that a large drawing is not
  // held whole; without one it gathers in text().
  typedef std::function<void(std::string_view)> Sink;

  explicit DxfTextWriter(OdDbDatabase* database, Sink sink = Sink())
      : m_database(database), m_sink(std::move(sink)) {}

  // What is gathered, without a sink.
  const std::string& text() {
    flush();
    return m_text;
  }
  // Hands what is gathered to the sink (without one, to text()).
  void flush();

  OdDb::FilerType filerType() const override { return OdDb::kFileFiler; }
  OdDbDatabase* database() const override { return m_database; }

  // A writer reads nothing.
  bool atEOF() override { return true; }
  int nextItem() override { return -1; }
  void pushBackItem() override {}
  OdString rdString() override { return OdString(); }
  bool rdBool() override { return false; }
  OdInt8 rdInt8() override { return 0; }
  OdInt16 rdInt16() override { return 0; }
  OdInt32 rdInt32() override { return 0; }
  OdInt64 rdInt64() override { return 0; }
  double rdDouble() override { return 0.0; }
  void rdPoint2d(OdGePoint2d&) override {}
  void rdPoint3d(OdGePoint3d&) override {}
  void rdVector2d(OdGeVector2d&) override {}
  void rdVector3d(OdGeVector3d&) override {}
  OdDbObjectId rdObjectId() override { return OdDbObjectId(); }
  OdDbHandle rdHandle() override { return OdDbHandle(); }
  void rdBinaryChunk(OdBinaryData& bytes) override { bytes.clear(); }

  void wrString(int groupCode, const OdString& value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, OdInt8 value) override;
  void wrInt16(int groupCode, OdInt16 value) override;
  void wrInt32(int groupCode, OdInt32 value) override;
  void wrInt64(int groupCode, OdInt64 value) override;
  void wrDouble(int groupCode, double value) override;
  void wrPoint2d(int groupCode, const OdGePoint2d& point) override;
  void wrPoint3d(int groupCode, const OdGePoint3d& point) override;
  void wrVector2d(int groupCode, const OdGeVector2d& vector) override;
  void wrVector3d(int groupCode, const OdGeVector3d& vector) override;
  void wrObjectId(int groupCode, const OdDbObjectId& id) override;
  void wrHandle(int groupCode, const OdDbHandle& handle) override;
  void wrBinaryChunk(int groupCode, const OdBinaryData& bytes) override;

  // A line pair whose value is already text (section and object names).
  void wrName(int groupCode, const char* name);
  // A line pair whose value is the text of the file it came from.
  void wrText(int groupCode, std::string_view value);

  // The numbers of the classes the CLASSES section lists (the first is
  // 500), by DXF name, for objects that name their class by number.
  void setClassNumbers(std::map<OdString, int> numbers) { m_classNumbers = std::move(numbers); }
  // -1 for a class the section does not list.
  int classNumber(const OdString& dxfName) const {
    const auto found = m_classNumbers.find(dxfName);
    return found == m_classNumbers.end() ? -1 : found->second;
  }
  // The same for proxies that name their class by the number their file
  // gave it (91) and not by name, by that number; -1 for another.
  void setReadClassNumbers(std::map<int, int> numbers) { m_readClassNumbers = std::move(numbers); }
  int classNumberOfRead(int readNumber) const {
    const auto found = m_readClassNumbers.find(readNumber);
    return found == m_readClassNumbers.end() ? -1 : found->second;
  }

  // The object being written, whose binary data (oddbDxfOutBinaryData)
  // is kept for its record in the ACDSDATA section, written after the
  // objects.
  void setCurrentObject(const OdDbHandle& handle) { m_currentObject = handle; }
  void keepBinaryData(const OdBinaryData& data) { m_binaryData.emplace_back(m_currentObject, data); }
  const std::vector<std::pair<OdDbHandle, OdBinaryData>>& binaryData() const { return m_binaryData; }
  // Whether the release written keeps modeler data in binary records
  // only (oddbDxfOutKeepsBinaryData).
  void setKeepsBinaryRecords(bool keeps) { m_keepsBinaryRecords = keeps; }
  bool keepsBinaryRecords() const { return m_keepsBinaryRecords; }

  // Other programs' application groups the object being written held
  // among its class data: each is written where it stood in its class's
  // part (a marker in any letter case), first or last; writeUnplacedAppGroups
  // ends the class data, writing the last class's and those whose marker
  // was not written. The list must outlive the object's writing.
  void setClassAppGroups(const ClassAppGroupList* groups);
  void writeUnplacedAppGroups();

 protected:
  void wrMarkerLiteral(const OdChar* name) override;

 private:
  void line(int groupCode, std::string_view value);
  // A plain ASCII text (isPlainText) written as it stands.
  void plainLine(int groupCode, const OdChar* text, size_t length);
  // A line pair whose value is written in place: write(out) puts at most
  // `most` characters at out and gives their end.
  template <class Write>
  void lineWith(int groupCode, size_t most, Write&& write);
  // Room for `size` more characters of text; where they go.
  char* room(size_t size);
  // The group code right-aligned in three columns and its line end at out.
  static char* putCode(char* out, int groupCode);
  void lineOfInteger(int groupCode, OdInt64 value);
  void lineOfReal(int groupCode, double value);
  // Those of the marker that stood first (atEnd false) or last; all left
  // for no marker.
  void writeAppGroups(const std::string* marker, bool atEnd);

  OdDbDatabase* m_database;
  Sink m_sink;
  // The piece being written (m_used of m_capacity characters), handed on
  // whole once it passes the piece size.
  std::unique_ptr<char[]> m_piece;
  size_t m_used = 0;
  size_t m_capacity = 0;
  std::string m_text;
  std::map<OdString, int> m_classNumbers;
  std::map<int, int> m_readClassNumbers;
  OdDbHandle m_currentObject;
  std::vector<std::pair<OdDbHandle, OdBinaryData>> m_binaryData;
  bool m_keepsBinaryRecords = false;
  const ClassAppGroupList* m_appGroups = nullptr;
  std::vector<bool> m_appGroupsWritten;
  std::string m_marker;  // the class part being written
};

}  // namespace oddb::dxf

// Whether any object has noted binary modeler data (oddbDxfNoteBinaryDataHeld).
bool oddbDxfBinaryDataMayBeHeld();
