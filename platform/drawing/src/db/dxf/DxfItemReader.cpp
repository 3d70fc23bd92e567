#include "DxfItemReader.h"

#include "DxfValueText.h"

#include <drawing/DbDatabase.h>

#include <algorithm>

namespace oddb::dxf {

DxfItemReader::DxfItemReader(OdDbDatabase* database, const DxfItemStream& items, size_t first, size_t last,
                             const OdString& typeName)
    : m_database(database), m_items(items), m_first(first), m_last(last), m_position(first), m_typeName(typeName) {}

void DxfItemReader::setFilerStatus(OdResult status) {
  if (filerStatus() == eOk && status != eOk) {
    const size_t at = m_position > m_first ? m_position - 1 : m_first;
    m_failedLine = at < m_last ? m_items.at(at).line : 0;
  }
  OdDbDxfFiler::setFilerStatus(status);
}

int DxfItemReader::lineReached() const {
  if (m_last == m_first)
    return 0;
  const size_t at = m_position < m_last ? m_position : m_last - 1;
  return m_items.at(at).line;
}

bool DxfItemReader::atSubclassData(const OdString& name) {
  if (atEOF())
    return false;
  const DxfFileItem& item = m_items.at(m_position);
  if (item.groupCode != 100 || item.kind != DxfFileItem::kString)
    return false;
  const std::string& text = item.texts[0];
  const std::wstring& wanted = name.str();
  // Subclass markers are ASCII names: byte for character.
  if (text.size() != wanted.size() ||
      !std::equal(text.begin(), text.end(), wanted.begin(),
                  [](char byte, wchar_t ch) { return static_cast<wchar_t>(static_cast<unsigned char>(byte)) == ch; }))
    return OdDbDxfFiler::atSubclassData(name);
  ++m_position;
  return true;
}

int DxfItemReader::nextItem() {
  if (atEOF())
    return -1;
  return m_items.at(m_position++).groupCode;
}

void DxfItemReader::pushBackItem() {
  if (m_position > m_first)
    --m_position;
}

const DxfFileItem* DxfItemReader::current() {
  if (m_position == m_first) {
    setFilerStatus(eBadDxfSequence);
    return nullptr;
  }
  return &m_items.at(m_position - 1);
}

const DxfFileItem* DxfItemReader::currentPoint() {
  const DxfFileItem* item = current();
  if (item && item->kind != DxfFileItem::kPoint) {
    setFilerStatus(eInvalidDxfCode);
    return nullptr;
  }
  return item;
}

OdString DxfItemReader::rdString() {
  const DxfFileItem* item = current();
  if (!item)
    return OdString();
  if (item->kind == DxfFileItem::kString)
    return item->text(m_items.encoding());
  if (item->kind == DxfFileItem::kHandle)
    return OdDbHandle(static_cast<OdUInt64>(item->integer)).ascii();
  setFilerStatus(eInvalidDxfCode);
  return OdString();
}

OdInt64 DxfItemReader::rdInt64() {
  const DxfFileItem* item = current();
  if (!item)
    return 0;
  if (item->kind == DxfFileItem::kInt64)
    return item->integer;
  if (item->kind == DxfFileItem::kDouble)
    return static_cast<OdInt64>(item->reals[0]);
  setFilerStatus(eInvalidDxfCode);
  return 0;
}

double DxfItemReader::rdDouble() {
  const DxfFileItem* item = current();
  if (!item)
    return 0.0;
  if (item->kind == DxfFileItem::kDouble || item->kind == DxfFileItem::kPoint)
    return item->reals[0];
  if (item->kind == DxfFileItem::kInt64)
    return static_cast<double>(item->integer);
  setFilerStatus(eInvalidDxfCode);
  return 0.0;
}

void DxfItemReader::rdPoint2d(OdGePoint2d& point) {
  if (const DxfFileItem* item = currentPoint())
    point.set(item->reals[0], item->reals[1]);
}

void DxfItemReader::rdPoint3d(OdGePoint3d& point) {
  if (const DxfFileItem* item = currentPoint())
    point.set(item->reals[0], item->reals[1], item->reals[2]);
}

void DxfItemReader::rdVector2d(OdGeVector2d& vector) {
  if (const DxfFileItem* item = currentPoint())
    vector.set(item->reals[0], item->reals[1]);
}

void DxfItemReader::rdVector3d(OdGeVector3d& vector) {
  if (const DxfFileItem* item = currentPoint())
    vector.set(item->reals[0], item->reals[1], item->reals[2]);
}

OdDbHandle DxfItemReader::rdHandle() {
  const DxfFileItem* item = current();
  if (!item)
    return OdDbHandle();
  if (item->kind == DxfFileItem::kHandle)
    return OdDbHandle(static_cast<OdUInt64>(item->integer));
  if (item->kind == DxfFileItem::kString) {
    OdUInt64 value = 0;
    if (parseHandle(item->texts[0], value))
      return OdDbHandle(value);
    OdString text = item->text(m_items.encoding());
    const OdDbHandle handle(text.trim());
    if ((!handle.isNull() || text == L"0") && static_cast<OdUInt64>(handle) <= kLargestHandle)
      return handle;
  }
  setFilerStatus(eInvalidDxfCode);
  return OdDbHandle();
}

OdDbObjectId DxfItemReader::rdObjectId() {
  const OdDbHandle handle = rdHandle();
  if (handle.isNull() || !m_database)
    return OdDbObjectId();
  return m_database->getOdDbObjectId(handle, true);
}

void DxfItemReader::rdBinaryChunk(OdBinaryData& bytes) {
  const DxfFileItem* item = current();
  bytes.clear();
  if (!item)
    return;
  if (item->kind != DxfFileItem::kBinary || !parseHex(item->texts[0], bytes))
    setFilerStatus(eInvalidDxfCode);
}

}  // namespace oddb::dxf
