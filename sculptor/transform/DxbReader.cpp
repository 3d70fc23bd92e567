/*
 * Turns the records of a DXB file into entities of the current drawing. open maps the file and
 * checks its header; readRecords then runs a DxbRecordReader over the mapped bytes, and that
 * reader calls the private shape methods here as it goes. Each shape method converts UCS
 * coordinates, builds a list of group codes and has it made at once. Layer and colour records
 * change the drawing's current settings, so the constructor saves both and the destructor puts
 * them back: the object must live for the whole import.
 */
#include <sculptor/transform/DxbReader.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/EntityMake.h>
#include <win32/FileMapping.h>

#include <drawing/DbDatabase.h>
#include <drawing/ResBuf.h>

#include <cmath>
#include <memory>

namespace {

// odutRelRb frees the whole chain, so holding the head owns every buffer later linked behind it;
// polyline relies on this.
struct DxbListDeleter {
  void operator()(resbuf* list) const { odutRelRb(list); }
};
using DxbList = std::unique_ptr<resbuf, DxbListDeleter>;

OdDbDatabase* dxbDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// Hands the description to the host and frees it; a description that could
// not be built makes nothing.
void dxbMake(resbuf* description) {
  DxbList owned(description);
  if (owned) kvdbEntMake(owned.get());
}

// The last buffer of a list.
resbuf* dxbTail(resbuf* list) {
  while (list && list->rbnext) list = list->rbnext;
  return list;
}

}  // namespace

CKvDxbReader::CKvDxbReader() {
  // Layer 0 exists in every drawing, so it serves when the current layer cannot be read.
  if (jwutads::getVar(L"CLAYER", m_savedLayer, true) != RTNORM) m_savedLayer = L"0";
  if (OdDbDatabase* database = dxbDatabase()) m_savedColor = database->getCECOLOR();
  const double zAxis[3] = {0.0, 0.0, 1.0};
  // The last argument true converts a direction, which the UCS origin must not shift; points pass
  // false.
  if (!kvdbUcs2Wcs(zAxis, m_normal, true)) {
    m_normal[0] = m_normal[1] = 0.0;
    m_normal[2] = 1.0;
  }
  // The file's angles run from the UCS's X axis; an arc's run from its
  // entity X axis, which the UCS's may be turned from.
  const double xAxis[3] = {1.0, 0.0, 0.0};
  double inEntity[3] = {1.0, 0.0, 0.0};
  // Needs m_normal, so it comes after the normal is set. With the UCS turned 90 degrees about
  // world Z, its X axis is (0, 1, 0) here and atan2(1, 0) gives pi/2; an arc from 0 to 90 degrees
  // is then written as 90 to 180. If the conversion fails the angle stays 0.
  if (kvdbUcs2Ecs(xAxis, inEntity, m_normal, true)) m_ucsXAngle = std::atan2(inEntity[1], inEntity[0]);
}

CKvDxbReader::~CKvDxbReader() {
  close();
  if (OdDbDatabase* database = dxbDatabase()) database->setCECOLOR(m_savedColor);
  jwutads::setVar(L"CLAYER", m_savedLayer, true);
}

// Releases in reverse order of opening and resets each member, so it can run on a half-opened file
// and more than once.
void CKvDxbReader::close() {
  if (m_view) UnmapViewOfFile(m_view);
  if (m_mapping) CloseHandle(m_mapping);
  if (m_file && m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
  m_view = nullptr;
  m_mapping = m_file = nullptr;
  m_fileSize = 0;
}

bool CKvDxbReader::open(const wchar_t* fileName) {
  close();
  if (!fileName || !*fileName) return false;
  m_file = CreateFileW(fileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_file == INVALID_HANDLE_VALUE) {
    // CreateFileW fails with INVALID_HANDLE_VALUE, not null; null is what the rest of the class
    // takes for no file.
    m_file = nullptr;
    return false;
  }
  DWORD sizeHigh = 0;
  m_fileSize = GetFileSize(m_file, &sizeHigh);
  // A file of 4 GB or more is no DXB file this reader takes.
  if (m_fileSize == INVALID_FILE_SIZE || sizeHigh != 0) return close(), false;
  // Zero for both size halves maps the file at its full present size.
  m_mapping = CreateFileMappingW(m_file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (!m_mapping) return close(), false;
  m_view = static_cast<const unsigned char*>(MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, 0));
  if (!m_view || !DxbRecordReader::hasHeader(m_view, m_fileSize)) return close(), false;
  return true;
}

bool CKvDxbReader::readRecords() {
  if (!m_view) return false;
  DxbRecordReader records(m_view, m_fileSize);
  const bool read = records.readRecords(*this);
  // The record reader is local, so its outcome is copied before it goes.
  m_end = records.end();
  m_endOffset = records.endOffset();
  return read;
}

void CKvDxbReader::toWorld(const DxbPoint& ucs, double (&world)[3]) const {
  const double from[3] = {ucs.x, ucs.y, ucs.z};
  if (!kvdbUcs2Wcs(from, world, false)) world[0] = ucs.x, world[1] = ucs.y, world[2] = ucs.z;
}

// Circles, arcs, solids, traces and lightweight polylines store their points in the entity system
// of their normal; lines, points and 3D faces store world points and go through toWorld.
void CKvDxbReader::toEntity(const DxbPoint& ucs, double (&ecs)[3]) const {
  const double from[3] = {ucs.x, ucs.y, ucs.z};
  if (!kvdbUcs2Ecs(from, ecs, m_normal, false)) ecs[0] = ucs.x, ecs[1] = ucs.y, ecs[2] = ucs.z;
}

void CKvDxbReader::line(const DxbPoint& from, const DxbPoint& to) {
  double start[3], end[3];
  toWorld(from, start);
  toWorld(to, end);
  // Group 0 is given as RTDXF0 because a plain 0 ends the argument list, as the last one does.
  dxbMake(odutBuildList(RTDXF0, L"LINE", 10, start, 11, end, 210, m_normal, 0));
}

void CKvDxbReader::point(const DxbPoint& at) {
  double position[3];
  toWorld(at, position);
  dxbMake(odutBuildList(RTDXF0, L"POINT", 10, position, 50, 0.0, 210, m_normal, 0));
}

void CKvDxbReader::circle(const DxbPoint& centre, double radius) {
  double ecs[3];
  toEntity(centre, ecs);
  dxbMake(odutBuildList(RTDXF0, L"CIRCLE", 10, ecs, 40, radius, 210, m_normal, 0));
}

void CKvDxbReader::arc(const DxbPoint& centre, double radius, double startAngle, double endAngle) {
  double ecs[3];
  toEntity(centre, ecs);
  dxbMake(odutBuildList(RTDXF0, L"ARC", 10, ecs, 40, radius, 50, startAngle + m_ucsXAngle, 51, endAngle + m_ucsXAngle,
                        210, m_normal, 0));
}

void CKvDxbReader::filledQuad(bool trace, const DxbPoint (&corners)[4]) {
  double ecs[4][3];
  for (int i = 0; i < 4; ++i) toEntity(corners[i], ecs[i]);
  dxbMake(odutBuildList(RTDXF0, trace ? L"TRACE" : L"SOLID", 10, ecs[0], 11, ecs[1], 12, ecs[2], 13, ecs[3], 210,
                        m_normal, 0));
}

void CKvDxbReader::face(const DxbPoint (&corners)[4]) {
  double world[4][3];
  for (int i = 0; i < 4; ++i) toWorld(corners[i], world[i]);
  // The first 0 is the value of group 70, no edge hidden; the second ends the list.
  dxbMake(odutBuildList(RTDXF0, L"3DFACE", 10, world[0], 11, world[1], 12, world[2], 13, world[3], 70, 0, 0));
}

void CKvDxbReader::polyline(int closureFlag, const std::vector<DxbVertex>& vertices, double constantWidth) {
  // The number of vertices varies, so the list is built in pieces: this head, then four buffers
  // for each vertex. Group 90 must equal the number of vertices appended.
  DxbList description(odutBuildList(RTDXF0, L"LWPOLYLINE", 90, static_cast<int>(vertices.size()), 70, closureFlag,
                                    210, m_normal, 0));
  if (!description) return;
  resbuf* tail = dxbTail(description.get());
  for (const DxbVertex& vertex : vertices) {
    double ecs[3];
    toEntity(vertex.point, ecs);
    tail->rbnext = odutBuildList(10, ecs, 40, vertex.startWidth, 41, vertex.endWidth, 42, vertex.bulge, 0);
    // Leaving here frees the partial list through description, and no entity is made.
    if (!tail->rbnext) return;
    tail = dxbTail(tail);
  }
  if (constantWidth != 0.0) {
    tail->rbnext = odutBuildList(43, constantWidth, 0);
    if (!tail->rbnext) return;
  }
  kvdbEntMake(description.get());
}

// Sets the current colour rather than an entity's: the shape lists carry no colour or layer group.
void CKvDxbReader::colour(int index) {
  OdDbDatabase* database = dxbDatabase();
  if (!database) return;
  OdCmColor color;
  color.setColorIndex(static_cast<OdInt16>(index));
  database->setCECOLOR(color);
}

void CKvDxbReader::layer(const std::string& name) {
  // Each 8-bit character as the code point of its value (Latin-1).
  CString wide;
  // The step through unsigned char keeps bytes above 127 from widening as negative values: 0xE9
  // becomes U+00E9.
  for (const char c : name) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  if (wide.IsEmpty()) return;
  // The layer is made before CLAYER is set, because CLAYER can only name a layer that exists.
  dxbMake(odutBuildList(RTDXF0, L"LAYER", 2, static_cast<const wchar_t*>(wide), 62, 7, 6, L"CONTINUOUS", 0));
  jwutads::setVar(L"CLAYER", wide, true);
}
