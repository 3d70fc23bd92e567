#include "RecordingFiler.h"

#include "CompareKit.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbMLeader.h>
#include <drawing/DbRegion.h>

#include <win32/Format.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// What %.5f writes of a value must fit the recording's 100-character
// buffer; a longer text (a value of about 1e95 and more) is no rounding
// of it.
constexpr size_t kRoundingBuffer = 100;

double roundedToFivePlaces(double value, bool& rounded) {
  const std::wstring text = zarnFormat(L"%.5f", value);
  rounded = text.size() < kRoundingBuffer;
  if (!rounded)
    return value;
  // Noise either side of zero reads back as -0 or +0, whose bytes differ:
  // both are the one zero.
  const double result = std::wcstod(text.c_str(), nullptr);
  return result == 0.0 ? 0.0 : result;
}

// The kinds whose recordings carry positions that say nothing about them.
bool isSolidKind(const OdDbObject* object) {
  return object->isKindOf(OdDb3dSolid::desc()) || object->isKindOf(OdDbRegion::desc());
}

constexpr int32_t kSolidSkipFirst = 160;
constexpr int32_t kSolidSkipLast = 182;

// Transformed by the identity, so that a solid's recording is of its body
// as it stands.
void settleSolid(OdDbObject* object) {
  if (!object->isKindOf(OdDbEntity::desc()) || object->upgradeOpen() != eOk)
    return;
  static_cast<OdDbEntity*>(object)->transformBy(OdGeMatrix3d::kIdentity);
  object->downgradeOpen();
}

}  // namespace

void kvDbCmpDwgFile::seek(OdInt64 offset, OdDb::FilerSeekType whence) {
  if (whence == OdDb::kSeekFromStart)
    m_data.resize(static_cast<int32_t>(static_cast<uint32_t>(offset & 0xFFFFFFFF)), 0);
}

OdUInt64 kvDbCmpDwgFile::tell() const {
  return static_cast<OdUInt64>(m_data.length());
}

void kvDbCmpDwgFile::wrDbHandle(const OdDbHandle& handle) {
  const OdUInt64 value = static_cast<OdUInt64>(handle);
  record(static_cast<uint32_t>(value & 0xFFFFFFFF));
  record(static_cast<uint32_t>(value >> 32));
}

void kvDbCmpDwgFile::wrBool(bool value) {
  record(static_cast<uint8_t>(value ? 1 : 0));
}

namespace {

// The group codes of reals in a drawing file.
bool isRealGroup(int code) {
  return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
         (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}

// The text as a real: all of it a number, spaces either side allowed.
bool realOfText(const void* buffer, OdUInt32 size, double& value) {
  const std::string text(static_cast<const char*>(buffer), size);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  if (end == text.c_str())
    return false;
  for (; *end; ++end)
    if (*end != ' ' && *end != '\t' && *end != '\r')
      return false;
  return true;
}

// The group codes of references to other objects by their handles.
bool isReferenceGroup(int code) {
  return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
}

}  // namespace

bool kvDbCmpDwgFile::recordedAsName(const void* buffer, OdUInt32 size) {
  if (!m_drawing || m_keptStep != kLength || static_cast<OdInt64>(size) != m_keptLength ||
      !isReferenceGroup(m_keptCode) || m_data.length() < 4)
    return false;
  const std::string text(static_cast<const char*>(buffer), size);
  if (text.empty() || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  const OdDbDatabase* drawing = m_drawing;
  const OdDbObjectId id = drawing->getOdDbObjectId(OdDbHandle(OdString(text.c_str())));
  OdString name;
  if (id.isNull() || !nameOfReferent(id, name))
    return false;
  m_data.resize(m_data.length() - 4, 0);
  for (int i = 0; i < name.getLength(); ++i)
    record(static_cast<uint16_t>(name[i]));
  record(static_cast<uint16_t>(0));
  return true;
}

void kvDbCmpDwgFile::wrInt16(OdInt16 value) {
  record(value);
  m_keptStep = kCode;
  m_keptCode = value;
}

void kvDbCmpDwgFile::wrInt32(OdInt32 value) {
  const bool afterCode = m_keptStep == kCode;
  record(value);
  if (afterCode) {
    m_keptStep = kLength;
    m_keptLength = value;
  }
}

void kvDbCmpDwgFile::wrBytes(const void* buffer, OdUInt32 size) {
  // A real kept as another program formatted it is recorded as a real,
  // rounded as every other, its length left out: 50.0 and
  // 50.000000000001 are one value.
  double value = 0.0;
  if (m_keptStep == kLength && static_cast<OdInt64>(size) == m_keptLength && isRealGroup(m_keptCode) &&
      m_data.length() >= 4 && realOfText(buffer, size, value)) {
    m_data.resize(m_data.length() - 4, 0);
    wrDouble(value);
    return;
  }
  if (recordedAsName(buffer, size))
    return;
  m_keptStep = kNone;
  m_data.append(buffer, static_cast<int32_t>(size));
}

void kvDbCmpDwgFile::wrDouble(double value) {
  bool rounded = false;
  record(roundedToFivePlaces(value, rounded));
}

void kvDbCmpDwgFile::recordId(const OdDbObjectId& id) {
  // The ByLayer linetype is recorded as none: an entity whose file left
  // its linetype out is ByLayer as much as one whose file names it.
  OdDbDatabase* database = id.isNull() ? nullptr : id.database();
  wrDbHandle(database && id == database->getLinetypeByLayerId() ? OdDbHandle() : id.getHandle());
}

void kvDbCmpDwgFile::wrPoint2d(const OdGePoint2d& point) {
  wrDouble(point.x);
  wrDouble(point.y);
}

void kvDbCmpDwgFile::wrPoint3d(const OdGePoint3d& point) {
  wrDouble(point.x);
  wrDouble(point.y);
  wrDouble(point.z);
}

void kvDbCmpDwgFile::wrVector2d(const OdGeVector2d& vector) {
  wrDouble(vector.x);
  wrDouble(vector.y);
}

void kvDbCmpDwgFile::wrVector3d(const OdGeVector3d& vector) {
  wrDouble(vector.x);
  wrDouble(vector.y);
  wrDouble(vector.z);
}

void kvDbCmpDwgFile::wrScale3d(const OdGeScale3d& scale) {
  wrDouble(scale.sx);
  wrDouble(scale.sy);
  wrDouble(scale.sz);
}

void kvDbCmpDwgFile::wrString(const OdChar16* value) {
  if (!value)
    return;
  for (; *value; ++value)
    record(static_cast<uint16_t>(*value));
}

void kvDbCmpDwgFile::wrBinaryChunk(const OdUInt8* data, OdUInt32 length) {
  m_keptStep = kNone;
  m_data.append(data, static_cast<int32_t>(length));
}

namespace {

// A multileader records without the groups one release adds at their
// defaults and another leaves out.
void recordFields(const OdDbObject* object, kvDbCmpDwgFile& filer) {
  if (const OdDbMLeader* leader = OdDbMLeader::cast(object).get())
    leader->dwgOutComparedFields(&filer);
  else
    object->dwgOutFields(&filer);
}

}  // namespace

bool compareRecordBytes(OdDbObject* a, OdDbObject* b) {
  if (a->isA() != b->isA())
    return true;
  const bool solidKind = isSolidKind(a);
  if (solidKind && a->isKindOf(OdDbEntity::desc()) && b->isKindOf(OdDbEntity::desc())) {
    settleSolid(a);
    settleSolid(b);
  }
  kvDbCmpDwgFile first;
  kvDbCmpDwgFile second;
  first.nameReferencesOf(a->database());
  second.nameReferencesOf(b->database());
  a->OdDbObject::dwgOutFields(&first);
  b->OdDbObject::dwgOutFields(&second);
  if (first.data().length() != second.data().length())
    return true;
  const int32_t basePart = first.data().length();
  first.data().resize(0, 0);
  second.data().resize(0, 0);
  recordFields(a, first);
  recordFields(b, second);
  if (first.data().length() != second.data().length())
    return true;
  const uint8_t* bytesA = nullptr;
  const uint8_t* bytesB = nullptr;
  int32_t length = 0;
  first.data().getData(bytesA, length);
  second.data().getData(bytesB, length);
  for (int32_t position = basePart; position < length; ++position) {
    if (solidKind && position >= kSolidSkipFirst && position <= kSolidSkipLast)
      continue;
    if (bytesA[position] != bytesB[position])
      return true;
  }
  return false;
}
