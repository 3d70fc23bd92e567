/*
 * Implements two filers that keep their data in memory. The binary one treats a byte vector as a
 * file with one position shared by reading and writing, so written data can be read only after
 * moving back. It stores values in the machine's own layout and ids as pointers, so its bytes have
 * meaning only inside the running process. The DXF one keeps a list of typed items: nextItem steps
 * onto an item and returns its group code, and the rd methods then read that item without moving
 * on. Failed reads set the filer status, which callers must check, since a returned zero may be
 * real data.
 */
#include <drawing/DbDatabase.h>
#include <drawing/DbMemoryFiler.h>

#include <cstring>

#include <win32/Utf16.h>

ODRX_CONS_DEFINE_MEMBERS(OdDbDwgMemoryFiler, OdDbDwgFiler, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdDbDxfMemoryFiler, OdDbDxfFiler, RXIMPL_CONSTR)

// ---- binary ----

void OdDbDwgMemoryFiler::setBytes(const std::vector<OdUInt8>& bytes) {
  // The kept objects are not touched here. Bytes that hold indices from wrKept need the matching
  // list, given through setKept.
  m_bytes = bytes;
  m_position = 0;
  resetFilerStatus();
}

void OdDbDwgMemoryFiler::clear() {
  m_bytes.clear();
  m_position = 0;
  m_kept.clear();
  resetFilerStatus();
}

void OdDbDwgMemoryFiler::wrKept(std::shared_ptr<const void> object) {
  // Only the index goes into the bytes: the first object is 0, the next 1. The list holds the
  // shared pointer and so keeps the object alive until the list is cleared or replaced.
  wrInt32(static_cast<OdInt32>(m_kept.size()));
  m_kept.push_back(std::move(object));
}

std::shared_ptr<const void> OdDbDwgMemoryFiler::rdKept() {
  const OdInt32 index = rdInt32();
  // The status has to be tested too, because a failed rdInt32 returns 0, which would pick the
  // first kept object.
  if (filerStatus() != eOk || index < 0 || static_cast<size_t>(index) >= m_kept.size())
    return nullptr;
  return m_kept[static_cast<size_t>(index)];
}

void OdDbDwgMemoryFiler::setKept(std::vector<std::shared_ptr<const void>> kept) {
  m_kept = std::move(kept);
}

void OdDbDwgMemoryFiler::read(void* buffer, size_t size) {
  // A read that would pass the end takes no partial value. With 10 bytes and the position at 8, a
  // four-byte read gives zeros, moves the position to 10 and sets eEndOfFile.
  if (m_position + size > m_bytes.size()) {
    std::memset(buffer, 0, size);
    m_position = m_bytes.size();
    setFilerStatus(eEndOfFile);
    return;
  }
  // An empty vector may give a null data pointer, which memcpy must not receive even for no bytes.
  if (size)
    std::memcpy(buffer, m_bytes.data() + m_position, size);
  m_position += size;
}

void OdDbDwgMemoryFiler::write(const void* buffer, size_t size) {
  const auto* bytes = static_cast<const OdUInt8*>(buffer);
  if (m_position == m_bytes.size()) {
    // Writing at the end, as filing does: appended, without zeroing first.
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
  } else {
    // Reached after moving back: existing bytes are overwritten and the vector grows only by the
    // overhang. With 10 bytes, position 8 and size 4, it grows to 12; bytes after the written
    // range stay.
    if (m_position + size > m_bytes.size())
      m_bytes.resize(m_position + size);
    if (size)
      std::memcpy(m_bytes.data() + m_position, buffer, size);
  }
  m_position += size;
}

namespace {

template <class T>
T readValue(OdDbDwgMemoryFiler& filer) {
  // Filled byte by byte, so T must be a plain value type without pointers or constructors of its
  // own to keep in order.
  T value{};
  filer.rdBytes(&value, sizeof(value));
  return value;
}

}  // namespace

bool OdDbDwgMemoryFiler::rdBool() {
  // Any byte other than 0 counts as true, though wrBool writes only 0 or 1.
  return readValue<OdUInt8>(*this) != 0;
}
OdInt8 OdDbDwgMemoryFiler::rdInt8() {
  return readValue<OdInt8>(*this);
}
OdUInt8 OdDbDwgMemoryFiler::rdUInt8() {
  return readValue<OdUInt8>(*this);
}
OdInt16 OdDbDwgMemoryFiler::rdInt16() {
  return readValue<OdInt16>(*this);
}
OdInt32 OdDbDwgMemoryFiler::rdInt32() {
  return readValue<OdInt32>(*this);
}
OdInt64 OdDbDwgMemoryFiler::rdInt64() {
  return readValue<OdInt64>(*this);
}
double OdDbDwgMemoryFiler::rdDouble() {
  return readValue<double>(*this);
}

OdString OdDbDwgMemoryFiler::rdString() {
  OdInt32 length = rdInt32();
  if (length <= 0 || filerStatus() != eOk)
    return OdString();
  // Compared with the bytes that remain before the buffer is made, so a damaged length cannot ask
  // for a huge allocation. The subtraction does not wrap because the position is kept at or below
  // the size.
  if (static_cast<size_t>(length) * sizeof(OdChar) > m_bytes.size() - m_position) {
    m_position = m_bytes.size();
    setFilerStatus(eEndOfFile);
    return OdString();
  }
  std::wstring text(static_cast<size_t>(length), L'\0');
  read(&text[0], text.size() * sizeof(OdChar));
  return OdString(text);
}

void OdDbDwgMemoryFiler::rdBytes(void* buffer, OdUInt32 size) {
  read(buffer, size);
}

OdDbHandle OdDbDwgMemoryFiler::rdDbHandle() {
  return OdDbHandle(readValue<OdUInt64>(*this));
}

OdDbObjectId OdDbDwgMemoryFiler::readId() {
  // The stub pointer is turned back into an id with no lookup, so the stub must still exist when
  // the bytes are read.
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(readValue<OdUIntPtr>(*this)));
}

void OdDbDwgMemoryFiler::wrBool(bool value) {
  OdUInt8 byte = value ? 1 : 0;
  write(&byte, 1);
}
void OdDbDwgMemoryFiler::wrInt8(OdInt8 value) {
  write(&value, sizeof(value));
}
void OdDbDwgMemoryFiler::wrUInt8(OdUInt8 value) {
  write(&value, sizeof(value));
}
void OdDbDwgMemoryFiler::wrInt16(OdInt16 value) {
  write(&value, sizeof(value));
}
void OdDbDwgMemoryFiler::wrInt32(OdInt32 value) {
  write(&value, sizeof(value));
}
void OdDbDwgMemoryFiler::wrInt64(OdInt64 value) {
  write(&value, sizeof(value));
}
void OdDbDwgMemoryFiler::wrDouble(double value) {
  write(&value, sizeof(value));
}

void OdDbDwgMemoryFiler::wrString(const OdString& value) {
  // The length counts characters, not bytes, and no terminator follows. A string of three
  // characters takes four bytes for the count and 3 * sizeof(OdChar) for the text.
  wrInt32(value.getLength());
  write(value.c_str(), static_cast<size_t>(value.getLength()) * sizeof(OdChar));
}

void OdDbDwgMemoryFiler::wrString(const OdChar16* value) {
  // A null pointer is filed as an empty string, so the reader still finds a length.
  wrString(value ? OdString(zarnFromUtf16(value)) : OdString());
}

void OdDbDwgMemoryFiler::wrBytes(const void* buffer, OdUInt32 size) {
  write(buffer, size);
}

void OdDbDwgMemoryFiler::wrDbHandle(const OdDbHandle& handle) {
  OdUInt64 value = handle;
  write(&value, sizeof(value));
}

void OdDbDwgMemoryFiler::writeId(const OdDbObjectId& id) {
  auto value = reinterpret_cast<OdUIntPtr>(static_cast<OdDbStub*>(id));
  write(&value, sizeof(value));
}

void OdDbDwgMemoryFiler::seek(OdInt64 offset, OdDb::FilerSeekType whence) {
  // Any other value of whence counts from the end: with 100 bytes, an offset of -4 from there
  // lands on 96.
  OdInt64 base = whence == OdDb::kSeekFromStart     ? 0
                 : whence == OdDb::kSeekFromCurrent ? static_cast<OdInt64>(m_position)
                                                    : static_cast<OdInt64>(m_bytes.size());
  OdInt64 target = base + offset;
  // The end itself is allowed, since that is where writing appends. A target outside the data sets
  // the status and leaves the position alone.
  if (target < 0 || target > static_cast<OdInt64>(m_bytes.size())) {
    setFilerStatus(eInvalidInput);
    return;
  }
  m_position = static_cast<size_t>(target);
}

// ---- DXF ----

void OdDbDxfMemoryFiler::setItems(const std::vector<OdDbDxfItem>& items) {
  m_items = items;
  m_position = 0;
  resetFilerStatus();
}

void OdDbDxfMemoryFiler::clear() {
  m_items.clear();
  m_position = 0;
  resetFilerStatus();
}

int OdDbDxfMemoryFiler::nextItem() {
  if (atEOF())
    return -1;
  // The position now stands one past the returned item, which is why current() looks one back. At
  // the end, -1 is returned without moving, so pushing back after it would bring up the last item
  // again.
  return m_items[m_position++].groupCode;
}

void OdDbDxfMemoryFiler::pushBackItem() {
  if (m_position > 0)
    --m_position;
}

const OdDbDxfItem* OdDbDxfMemoryFiler::current() {
  // Nothing has been stepped onto yet, so there is no value to read. The pointer returned below
  // refers into m_items and does not outlast an append.
  if (m_position == 0) {
    setFilerStatus(eBadDxfSequence);
    return nullptr;
  }
  return &m_items[m_position - 1];
}

OdString OdDbDxfMemoryFiler::rdString() {
  const OdDbDxfItem* item = current();
  if (!item)
    return OdString();
  switch (item->kind) {
    case OdDbDxfItem::kString:
      return item->text;
    case OdDbDxfItem::kHandle:
      // Handles and ids can be read as text through their written form. Numbers are not converted
      // and set eInvalidDxfCode.
      return OdDbHandle(static_cast<OdUInt64>(item->integer)).ascii();
    case OdDbDxfItem::kObjectId:
      return item->id.getHandle().ascii();
    default:
      setFilerStatus(eInvalidDxfCode);
      return OdString();
  }
}

OdInt64 OdDbDxfMemoryFiler::rdInt64() {
  const OdDbDxfItem* item = current();
  if (!item)
    return 0;
  switch (item->kind) {
    case OdDbDxfItem::kBool:
    case OdDbDxfItem::kInt8:
    case OdDbDxfItem::kInt16:
    case OdDbDxfItem::kInt32:
    case OdDbDxfItem::kInt64:
      return item->integer;
    case OdDbDxfItem::kDouble:
      // The fraction is cut off toward zero: 2.7 gives 2 and -2.7 gives -2.
      return static_cast<OdInt64>(item->reals[0]);
    default:
      setFilerStatus(eInvalidDxfCode);
      return 0;
  }
}

double OdDbDxfMemoryFiler::rdDouble() {
  const OdDbDxfItem* item = current();
  if (!item)
    return 0.0;
  if (item->kind == OdDbDxfItem::kDouble)
    return item->reals[0];
  // Integers and booleans are widened by rdInt64, which also sets the status for kinds that are
  // not numbers.
  return static_cast<double>(rdInt64());
}

void OdDbDxfMemoryFiler::rdPoint2d(OdGePoint2d& point) {
  const OdDbDxfItem* item = current();
  if (!item || item->kind != OdDbDxfItem::kPoint) {
    // The caller's point keeps its former value when the item is not a point.
    setFilerStatus(eInvalidDxfCode);
    return;
  }
  point.set(item->reals[0], item->reals[1]);
}

void OdDbDxfMemoryFiler::rdPoint3d(OdGePoint3d& point) {
  const OdDbDxfItem* item = current();
  if (!item || item->kind != OdDbDxfItem::kPoint) {
    setFilerStatus(eInvalidDxfCode);
    return;
  }
  point.set(item->reals[0], item->reals[1], item->reals[2]);
}

void OdDbDxfMemoryFiler::rdVector2d(OdGeVector2d& vector) {
  OdGePoint2d point;
  rdPoint2d(point);
  // Assigned even when the read failed, so unlike rdPoint2d this replaces the caller's value with
  // that of a default point. rdVector3d does the same.
  vector = point.asVector();
}

void OdDbDxfMemoryFiler::rdVector3d(OdGeVector3d& vector) {
  OdGePoint3d point;
  rdPoint3d(point);
  vector = point.asVector();
}

OdDbObjectId OdDbDxfMemoryFiler::rdObjectId() {
  const OdDbDxfItem* item = current();
  if (!item)
    return OdDbObjectId();
  if (item->kind == OdDbDxfItem::kObjectId)
    return item->id;
  // A handle, held as a number or as text, becomes an id through the database. A null handle or a
  // filer without a database gives a null id.
  OdDbHandle handle;
  if (item->kind == OdDbDxfItem::kHandle)
    handle = OdDbHandle(static_cast<OdUInt64>(item->integer));
  else if (item->kind == OdDbDxfItem::kString)
    handle = OdDbHandle(item->text);
  else
    setFilerStatus(eInvalidDxfCode);
  if (handle.isNull() || !m_database)
    return OdDbObjectId();
  return m_database->getOdDbObjectId(handle, true);
}

OdDbHandle OdDbDxfMemoryFiler::rdHandle() {
  const OdDbDxfItem* item = current();
  if (!item)
    return OdDbHandle();
  switch (item->kind) {
    case OdDbDxfItem::kHandle:
      return OdDbHandle(static_cast<OdUInt64>(item->integer));
    case OdDbDxfItem::kObjectId:
      return item->id.getHandle();
    case OdDbDxfItem::kString:
      return OdDbHandle(item->text);
    default:
      setFilerStatus(eInvalidDxfCode);
      return OdDbHandle();
  }
}

void OdDbDxfMemoryFiler::rdBinaryChunk(OdBinaryData& bytes) {
  const OdDbDxfItem* item = current();
  if (!item || item->kind != OdDbDxfItem::kBinary) {
    setFilerStatus(eInvalidDxfCode);
    // The caller's bytes are emptied on failure, so old data cannot pass for what was read.
    bytes.clear();
    return;
  }
  bytes = item->bytes;
}

// The wr methods build on this one. It adds at the end whatever the position was and moves the
// position past the new item. The returned reference is good only until the next append, since the
// vector may move its items.
OdDbDxfItem& OdDbDxfMemoryFiler::append(int groupCode, OdDbDxfItem::Kind kind) {
  m_items.emplace_back();
  OdDbDxfItem& item = m_items.back();
  item.groupCode = groupCode;
  item.kind = kind;
  m_position = m_items.size();
  return item;
}

void OdDbDxfMemoryFiler::wrString(int groupCode, const OdString& value) {
  append(groupCode, OdDbDxfItem::kString).text = value;
}
void OdDbDxfMemoryFiler::wrBool(int groupCode, bool value) {
  append(groupCode, OdDbDxfItem::kBool).integer = value ? 1 : 0;
}
void OdDbDxfMemoryFiler::wrInt8(int groupCode, OdInt8 value) {
  append(groupCode, OdDbDxfItem::kInt8).integer = value;
}
void OdDbDxfMemoryFiler::wrInt16(int groupCode, OdInt16 value) {
  append(groupCode, OdDbDxfItem::kInt16).integer = value;
}
void OdDbDxfMemoryFiler::wrInt32(int groupCode, OdInt32 value) {
  append(groupCode, OdDbDxfItem::kInt32).integer = value;
}
void OdDbDxfMemoryFiler::wrInt64(int groupCode, OdInt64 value) {
  append(groupCode, OdDbDxfItem::kInt64).integer = value;
}
void OdDbDxfMemoryFiler::wrDouble(int groupCode, double value) {
  append(groupCode, OdDbDxfItem::kDouble).reals[0] = value;
}
void OdDbDxfMemoryFiler::wrPoint2d(int groupCode, const OdGePoint2d& point) {
  OdDbDxfItem& item = append(groupCode, OdDbDxfItem::kPoint);
  item.reals[0] = point.x;
  item.reals[1] = point.y;
}
void OdDbDxfMemoryFiler::wrPoint3d(int groupCode, const OdGePoint3d& point) {
  OdDbDxfItem& item = append(groupCode, OdDbDxfItem::kPoint);
  item.reals[0] = point.x;
  item.reals[1] = point.y;
  item.reals[2] = point.z;
}
void OdDbDxfMemoryFiler::wrVector2d(int groupCode, const OdGeVector2d& vector) {
  // Vectors are stored as points, so one item kind serves both the point and the vector readers.
  wrPoint2d(groupCode, OdGePoint2d(vector.x, vector.y));
}
void OdDbDxfMemoryFiler::wrVector3d(int groupCode, const OdGeVector3d& vector) {
  wrPoint3d(groupCode, OdGePoint3d(vector.x, vector.y, vector.z));
}
void OdDbDxfMemoryFiler::wrObjectId(int groupCode, const OdDbObjectId& id) {
  append(groupCode, OdDbDxfItem::kObjectId).id = id;
}
void OdDbDxfMemoryFiler::wrHandle(int groupCode, const OdDbHandle& handle) {
  // The unsigned handle travels in the signed integer field and is cast back by rdHandle, so a
  // value with the top bit set survives.
  append(groupCode, OdDbDxfItem::kHandle).integer = static_cast<OdInt64>(static_cast<OdUInt64>(handle));
}
void OdDbDxfMemoryFiler::wrBinaryChunk(int groupCode, const OdBinaryData& bytes) {
  append(groupCode, OdDbDxfItem::kBinary).bytes = bytes;
}
