/*
 * Loads a render scene from a binary file into memory and turns it back into bytes of the same
 * layout. Open reads the file whole into a SceneStream, and Read takes the sections in a fixed
 * order: tag, version, reserved block, header, settings, view, points, materials, entities,
 * placements. The sections carry no byte length of their own, so each read function has to consume
 * exactly what its write counterpart emits, and a change to one needs the same change to the
 * other. Values that are carried without being interpreted stay in raw pieces or kept fields, for
 * Write to put back. A failed read sticks to the stream, and counts are checked against the bytes
 * left before their tables are filled.
 */
#include "preview/RenderScene.h"

#include <win32/Stdio.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <cwctype>

namespace {

// The settings and the header in file order: byte runs, and strings ('s').
// The settings' first single byte after its two strings is the material
// switch (piece 3).
const char* const kHeaderLayout[] = {"s", "8", "1", "1", "1", "1"};
// An entry other than "s" is a byte length in decimal, so "16" is one run of 16 raw bytes. Adding,
// dropping or resizing an entry shifts everything read after it, and a change among the first
// entries also moves the material switch away from its index.
const char* const kSettingsLayout[] = {"4", "s", "s", "1", "1", "1", "1", "1", "s", "1", "1", "1", "1", "1",
                                       "4", "1", "s", "4", "1", "1", "16", "1", "4", "1", "1", "12", "4", "24",
                                       "1", "1", "1", "1", "1", "1", "1", "4"};
// Counted from zero: piece 0 is the four-byte run, 1 and 2 are the strings, 3 is the single byte.
constexpr size_t kMaterialSwitchPiece = 3;
// The view's values it does not use: its first word, a string, a matrix,
// a byte, and two floats.
const char* const kViewKeptLayout[] = {"4", "s", "64", "1", "8"};

// Builds the pieces of a layout with empty strings and zero-filled runs of the full length, so
// that a scene that was never read still writes each fixed run at its proper size.
template <size_t N>
ScenePieces emptyPieces(const char* const (&layout)[N]) {
  ScenePieces pieces;
  for (const char* kind : layout) {
    ScenePiece piece;
    piece.isText = kind[0] == 's';
    if (!piece.isText) piece.bytes.assign(static_cast<size_t>(std::atoi(kind)), '\0');
    pieces.push_back(piece);
  }
  return pieces;
}

// Fills the pieces one by one and stops at the first failure, which leaves a partial list. Read
// therefore passes local lists and moves them into the scene only after success.
template <size_t N>
bool readPieces(SceneStream& stream, const char* const (&layout)[N], ScenePieces& pieces) {
  pieces.clear();
  for (const char* kind : layout) {
    ScenePiece piece;
    piece.isText = kind[0] == 's';
    if (piece.isText) {
      if (!stream.readString(piece.text)) return false;
    } else {
      piece.bytes.resize(static_cast<size_t>(std::atoi(kind)));
      if (!stream.read(piece.bytes.data(), piece.bytes.size())) return false;
    }
    pieces.push_back(std::move(piece));
  }
  return true;
}

void writePiece(SceneWriter& writer, const ScenePiece& piece) {
  if (piece.isText)
    writer.writeString(piece.text);
  else
    writer.write(piece.bytes.data(), piece.bytes.size());
}

// Reads count items through the given item reader. A count of zero or less gives an empty table
// and succeeds. The vector grows as items arrive instead of being sized from the count, and a
// failure leaves the items read so far in it.
template <class T>
bool readArray(SceneStream& stream, int32_t count, std::vector<T>& out, bool (*one)(SceneStream&, T&)) {
  out.clear();
  for (int32_t i = 0; i < count; ++i) {
    T item{};
    if (!one(stream, item)) return false;
    out.push_back(item);
  }
  return true;
}

bool readVec3Item(SceneStream& stream, SceneVec3& value) { return stream.readVec3(value); }
bool readInt32Item(SceneStream& stream, int32_t& value) { return stream.readInt32(value); }
bool readUInt8Item(SceneStream& stream, uint8_t& value) { return stream.readUInt8(value); }
bool readTriangleItem(SceneStream& stream, SceneTriangle& triangle) {
  for (int32_t& index : triangle.vertex)
    if (!stream.readInt32(index)) return false;
  for (int32_t& index : triangle.normal)
    if (!stream.readInt32(index)) return false;
  return stream.readUInt32(triangle.color) && stream.readInt32(triangle.faceNormal);
}

// A count and its table of vec3.
bool readVec3Table(SceneStream& stream, std::vector<SceneVec3>& table) {
  int32_t count = 0;
  // A vec3 is three floats, 12 bytes, so with 100 bytes left a count above 8 is refused.
  return stream.readCount(count, 12) && readArray(stream, count, table, &readVec3Item);
}

void writeVec3Table(SceneWriter& writer, const std::vector<SceneVec3>& table) {
  writer.writeInt32(static_cast<int32_t>(table.size()));
  for (const SceneVec3& value : table) writer.writeVec3(value);
}

void writeWords(SceneWriter& writer, const std::vector<int32_t>& words) {
  for (int32_t word : words) writer.writeInt32(word);
}

// Reads one part in the order writePart emits. The tag and the vertex count stand in the file
// twice; the first copy of each is read only to move past it, and the second is the one used.
bool readPart(SceneStream& stream, MeshPart& part) {
  int32_t tagCopy = 0, countCopy = 0, vertexCount = 0;
  if (!stream.readInt32(part.materialId) || !stream.readUInt32(part.color) || !stream.readUInt8(part.kept[0]) ||
      !stream.readUInt8(part.kept[1]) || !stream.readInt32(tagCopy) || !stream.readUInt8(part.hidden) ||
      !stream.readUInt8(part.keptAfterHidden) || !stream.readInt32(part.partTag) || !stream.readInt32(countCopy) ||
      !stream.readCount(vertexCount, 12))
    return false;
  if (!readArray(stream, vertexCount, part.vertices, &readVec3Item) || !readVec3Table(stream, part.vertexNormals) ||
      !readVec3Table(stream, part.thirdTable) || !readVec3Table(stream, part.faceNormals))
    return false;
  int32_t triangles = 0;
  // A triangle takes 32 bytes: three vertex indices, three normal indices, a colour and a face
  // normal index, four bytes each.
  if (!stream.readCount(triangles, 32) || !readArray(stream, triangles, part.triangles, &readTriangleItem))
    return false;
  int32_t f = 0, g = 0, h = 0, i = 0, j = 0, k = 0;
  if (!stream.readInt32(f) || !stream.readInt32(g)) return false;
  // The two counts come together, before the data of either, and the data follows in the opposite
  // order: g points and g bytes, then two runs of f words. Negative counts are raised to zero
  // first, because a cast to size_t would turn them into huge numbers.
  g = std::max(g, 0);
  f = std::max(f, 0);
  // One g entry costs 12 + 1 = 13 bytes and one f entry 4 + 4 = 8. Each count is tested alone
  // against the same remainder, so two counts that fit singly but not together are caught later by
  // the reads themselves.
  if (static_cast<size_t>(g) > stream.left() / 13 || static_cast<size_t>(f) > stream.left() / 8) return false;
  if (!readArray(stream, g, part.keptPoints, &readVec3Item) || !readArray(stream, g, part.keptBytes, &readUInt8Item) ||
      !readArray(stream, f, part.keptWordsA, &readInt32Item) || !readArray(stream, f, part.keptWordsB, &readInt32Item))
    return false;
  if (!stream.readInt32(h) || !stream.readInt32(i)) return false;
  h = std::max(h, 0);
  i = std::max(i, 0);
  // One h entry is spread over a byte and two words, 9 bytes, and one i entry is a point of 12.
  // The h bytes come before the points and the h words after them.
  if (static_cast<size_t>(h) > stream.left() / 9 || static_cast<size_t>(i) > stream.left() / 12) return false;
  if (!readArray(stream, h, part.keptBytes2, &readUInt8Item) || !readArray(stream, i, part.keptPoints2, &readVec3Item) ||
      !readArray(stream, h, part.keptWordsC, &readInt32Item) || !readArray(stream, h, part.keptWordsD, &readInt32Item))
    return false;
  if (!stream.readInt32(j) || !stream.readInt32(k)) return false;
  j = std::max(j, 0);
  k = std::max(k, 0);
  // A polygon costs three words, 12 bytes: its vertex count, face normal index and colour. Its k
  // vertex indices are stored apart, in one run shared by the part's polygons, and that run comes
  // first.
  if (static_cast<size_t>(k) > stream.left() / 4 || static_cast<size_t>(j) > stream.left() / 12) return false;
  return readArray(stream, k, part.polygonIndices, &readInt32Item) &&
         readArray(stream, j, part.polygonVertexCounts, &readInt32Item) &&
         readArray(stream, j, part.polygonFaceNormals, &readInt32Item) &&
         readArray(stream, j, part.polygonColors, &readInt32Item);
}

// Mirrors readPart field by field. Tables that share one count must have equal lengths, because
// only the first one's size is written: keptPoints with keptBytes, keptWordsA with keptWordsB,
// keptBytes2 with keptWordsC and keptWordsD, and the three per-polygon tables.
void writePart(SceneWriter& writer, const MeshPart& part) {
  writer.writeInt32(part.materialId);
  writer.writeUInt32(part.color);
  writer.writeUInt8(part.kept[0]);
  writer.writeUInt8(part.kept[1]);
  // Fills the place of the first tag copy, which readPart drops; the same tag follows again after
  // the two bytes below.
  writer.writeInt32(part.partTag);
  writer.writeUInt8(part.hidden);
  writer.writeUInt8(part.keptAfterHidden);
  writer.writeInt32(part.partTag);
  writer.writeInt32(static_cast<int32_t>(part.vertices.size()));
  // The count goes out twice because readPart skips one copy and sizes the vertex table from the
  // other.
  writer.writeInt32(static_cast<int32_t>(part.vertices.size()));
  for (const SceneVec3& vertex : part.vertices) writer.writeVec3(vertex);
  writeVec3Table(writer, part.vertexNormals);
  writeVec3Table(writer, part.thirdTable);
  writeVec3Table(writer, part.faceNormals);
  writer.writeInt32(static_cast<int32_t>(part.triangles.size()));
  for (const SceneTriangle& triangle : part.triangles) {
    for (int32_t index : triangle.vertex) writer.writeInt32(index);
    for (int32_t index : triangle.normal) writer.writeInt32(index);
    writer.writeUInt32(triangle.color);
    writer.writeInt32(triangle.faceNormal);
  }
  // The word count goes before the point count although the points are written first; readPart
  // expects this crossing.
  writer.writeInt32(static_cast<int32_t>(part.keptWordsA.size()));
  writer.writeInt32(static_cast<int32_t>(part.keptPoints.size()));
  for (const SceneVec3& point : part.keptPoints) writer.writeVec3(point);
  for (uint8_t byte : part.keptBytes) writer.writeUInt8(byte);
  writeWords(writer, part.keptWordsA);
  writeWords(writer, part.keptWordsB);
  writer.writeInt32(static_cast<int32_t>(part.keptBytes2.size()));
  writer.writeInt32(static_cast<int32_t>(part.keptPoints2.size()));
  for (uint8_t byte : part.keptBytes2) writer.writeUInt8(byte);
  for (const SceneVec3& point : part.keptPoints2) writer.writeVec3(point);
  writeWords(writer, part.keptWordsC);
  writeWords(writer, part.keptWordsD);
  // Polygon count first, index count second, while the indices lead the data.
  writer.writeInt32(static_cast<int32_t>(part.polygonVertexCounts.size()));
  writer.writeInt32(static_cast<int32_t>(part.polygonIndices.size()));
  writeWords(writer, part.polygonIndices);
  writeWords(writer, part.polygonVertexCounts);
  writeWords(writer, part.polygonFaceNormals);
  writeWords(writer, part.polygonColors);
}

bool inRange(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

// Copies size bytes and moves on, or fails without touching the output. Once a read has failed,
// later ones fail too, even if they would fit, so a chain of reads cannot resume at a wrong
// position.
bool SceneStream::read(void* out, size_t size) {
  if (m_failed || size > left()) {
    m_failed = true;
    return false;
  }
  std::memcpy(out, m_bytes.data() + m_at, size);
  m_at += size;
  return true;
}

bool SceneStream::readVec3(SceneVec3& value) {
  return readFloat(value.x) && readFloat(value.y) && readFloat(value.z);
}

// The leading word holds both the length and the character width. A value above 0x00FFFFFF marks
// 16-bit units, with the count in the low 24 bits: 0x80000003 means 3 units in 6 bytes, while
// 0x00000003 means 3 single-byte characters.
bool SceneStream::readString(CStringW& text) {
  uint32_t word = 0;
  if (!readUInt32(word)) return false;
  const bool wide = word > 0x00FFFFFFu;
  const size_t units = wide ? (word & 0x00FFFFFFu) : word;
  const size_t bytes = units * (wide ? 2 : 1);
  // Checked once for the whole text before memory is reserved, so the unit reads in the loop need
  // no check of their own.
  if (bytes > left()) {
    m_failed = true;
    return false;
  }
  std::wstring value;
  value.reserve(units);
  for (size_t i = 0; i < units; ++i) {
    if (wide) {
      uint16_t unit = 0;
      read(&unit, 2);
      // Each 16-bit unit becomes one wchar_t, also where wchar_t is wider; surrogate pairs are not
      // joined.
      value.push_back(static_cast<wchar_t>(unit));
    } else {
      uint8_t byte = 0;
      read(&byte, 1);
      value.push_back(static_cast<wchar_t>(byte));
    }
  }
  text = value.c_str();
  return true;
}

// Reads a count that may be followed by items of at least itemSize bytes each. Zero and negative
// counts both come out as 0 and succeed. For items of varying size the caller passes a lower
// bound, and the item reads find the real end.
bool SceneStream::readCount(int32_t& count, size_t itemSize) {
  if (!readInt32(count)) return false;
  if (count <= 0) {
    count = 0;
    return true;
  }
  // Dividing the remainder avoids the overflow that multiplying a large count by the item size
  // could cause.
  if (static_cast<size_t>(count) > left() / itemSize) {
    m_failed = true;
    return false;
  }
  return true;
}

void SceneWriter::writeVec3(const SceneVec3& value) {
  writeFloat(value.x);
  writeFloat(value.y);
  writeFloat(value.z);
}

// Always writes the 16-bit form, so a text read from the single-byte form grows when saved again.
// Length 3 gives 0x80000003, and an empty text gives 0x80000000 with nothing after it. The length
// must fit in 24 bits, since readString masks off the rest.
void SceneWriter::writeString(const CStringW& text) {
  const int length = text.GetLength();
  writeUInt32(0x80000000u | static_cast<uint32_t>(length));
  for (int i = 0; i < length; ++i) {
    const uint16_t unit = static_cast<uint16_t>(text[i]);
    write(&unit, 2);
  }
}

// Tells whether the indices of triangles and polygons point into this part's own tables. Reading
// does not check this, so a part can load and still fail here. Normal indices are held against
// vertexNormals, not vertices. Negative indices fail.
bool MeshPart::IndicesInRange() const {
  for (const SceneTriangle& triangle : triangles) {
    for (int32_t index : triangle.vertex)
      if (!inRange(index, vertices.size())) return false;
    for (int32_t index : triangle.normal)
      if (!inRange(index, vertexNormals.size())) return false;
    if (!inRange(triangle.faceNormal, faceNormals.size())) return false;
  }
  // The position in the shared index run where the current polygon starts. With vertex counts {4,
  // 3} the first polygon uses entries 0 to 3 and the second 4 to 6, so seven indices are needed;
  // surplus ones are accepted.
  size_t used = 0;
  for (size_t polygon = 0; polygon < polygonVertexCounts.size(); ++polygon) {
    const int32_t count = polygonVertexCounts[polygon];
    // The variable used never exceeds the size of the run, so the subtraction cannot wrap around.
    if (count < 0 || static_cast<size_t>(count) > polygonIndices.size() - used) return false;
    for (int32_t k = 0; k < count; ++k)
      if (!inRange(polygonIndices[used + static_cast<size_t>(k)], vertices.size())) return false;
    used += static_cast<size_t>(count);
    // Indexed by polygon without a size check, so polygonFaceNormals must be as long as
    // polygonVertexCounts, as readPart makes it.
    if (!inRange(polygonFaceNormals[polygon], faceNormals.size())) return false;
  }
  return true;
}

// The type word read here is the second one in the file: the scene's Read has already consumed one
// to choose the class. This copy is what the type member keeps.
bool Entity::Read(SceneStream& stream, int32_t) {
  int32_t count = 0;
  if (!stream.readInt32(type) || !stream.readInt32(kept[0]) || !stream.readInt32(kept[1]) ||
      !stream.readCount(count, 1))
    return false;
  parts.clear();
  for (int32_t i = 0; i < count; ++i) {
    MeshPart part;
    if (!readPart(stream, part)) return false;
    parts.push_back(std::move(part));
  }
  return true;
}

// Starts with the type again, after the one that the scene's Write has put in front of the entity.
void Entity::Write(SceneWriter& writer, int32_t) const {
  writer.writeInt32(type);
  writer.writeInt32(kept[0]);
  writer.writeInt32(kept[1]);
  writer.writeInt32(static_cast<int32_t>(parts.size()));
  for (const MeshPart& part : parts) writePart(writer, part);
}

// A light is a full entity, parts included, followed by its own fields. The && chain fixes the
// file order and stops at the first failure, so reordering its operands changes the format.
bool Light::Read(SceneStream& stream, int32_t version) {
  return Entity::Read(stream, version) && stream.readString(name) && stream.readUInt8(lightType) &&
         stream.readUInt32(color) && stream.readFloat(intensity) && stream.readVec3(position) &&
         stream.readVec3(lightTarget) && stream.readUInt8(attenuationKind) && stream.readFloat(attenuation1) &&
         stream.readFloat(attenuation2) && stream.readFloat(keptFloats[0]) && stream.readFloat(keptFloats[1]) &&
         stream.readUInt8(keptBytes[0]) && stream.readUInt8(keptBytes[1]) && stream.readFloat(keptFloats[2]) &&
         stream.readFloat(keptFloats[3]);
}

void Light::Write(SceneWriter& writer, int32_t version) const {
  Entity::Write(writer, version);
  writer.writeString(name);
  writer.writeUInt8(lightType);
  writer.writeUInt32(color);
  writer.writeFloat(intensity);
  writer.writeVec3(position);
  writer.writeVec3(lightTarget);
  writer.writeUInt8(attenuationKind);
  writer.writeFloat(attenuation1);
  writer.writeFloat(attenuation2);
  writer.writeFloat(keptFloats[0]);
  writer.writeFloat(keptFloats[1]);
  writer.writeUInt8(keptBytes[0]);
  writer.writeUInt8(keptBytes[1]);
  writer.writeFloat(keptFloats[2]);
  writer.writeFloat(keptFloats[3]);
}

// Reads the fields of one map in file order; the transform is copied as raw bytes, so its size in
// memory is also its size in the file. A failure leaves the later fields as they were.
bool ReadMaterialMap(MaterialMapRecord& map, SceneStream& stream) {
  return stream.readFloat(map.blendFactor) && stream.readFloat(map.unitFactor) && stream.readUInt8(map.source) &&
         stream.readString(map.fileName) && stream.readUInt8(map.projection) && stream.readUInt8(map.uTiling) &&
         stream.readUInt8(map.autoTransform) && stream.read(map.transform, sizeof(map.transform));
}

static void writeMaterialMap(const MaterialMapRecord& map, SceneWriter& writer) {
  writer.writeFloat(map.blendFactor);
  writer.writeFloat(map.unitFactor);
  writer.writeUInt8(map.source);
  writer.writeString(map.fileName);
  writer.writeUInt8(map.projection);
  writer.writeUInt8(map.uTiling);
  writer.writeUInt8(map.autoTransform);
  writer.write(map.transform, sizeof(map.transform));
}

// The maps are not stored together but between the scalar values they belong with, so the order of
// this chain has to stay in step with WriteMaterialRecord.
bool ReadMaterialRecord(MaterialRecord& record, SceneStream& stream) {
  return stream.readInt32(record.oldId) && stream.readString(record.name) && stream.readString(record.description) &&
         stream.readUInt8(record.flags) && stream.readUInt8(record.channelFlags) &&
         stream.readUInt8(record.ambientMethod) && stream.readFloat(record.ambientFactor) &&
         stream.readUInt32(record.ambientColor) && stream.readUInt8(record.diffuseMethod) &&
         stream.readUInt32(record.diffuseColor) && stream.readUInt8(record.specularMethod) &&
         stream.readUInt32(record.specularColor) && ReadMaterialMap(record.diffuseMap, stream) &&
         ReadMaterialMap(record.specularMap, stream) && stream.readFloat(record.reflectivity) &&
         ReadMaterialMap(record.reflectionMap, stream) && stream.readFloat(record.translucence) &&
         stream.readFloat(record.opacity) && ReadMaterialMap(record.opacityMap, stream) &&
         ReadMaterialMap(record.bumpMap, stream) && stream.readFloat(record.refractionIndex) &&
         ReadMaterialMap(record.refractionMap, stream) && stream.readFloat(record.selfIllumination);
}

void WriteMaterialRecord(const MaterialRecord& record, SceneWriter& writer) {
  writer.writeInt32(record.oldId);
  writer.writeString(record.name);
  writer.writeString(record.description);
  writer.writeUInt8(record.flags);
  writer.writeUInt8(record.channelFlags);
  writer.writeUInt8(record.ambientMethod);
  writer.writeFloat(record.ambientFactor);
  writer.writeUInt32(record.ambientColor);
  writer.writeUInt8(record.diffuseMethod);
  writer.writeUInt32(record.diffuseColor);
  writer.writeUInt8(record.specularMethod);
  writer.writeUInt32(record.specularColor);
  writeMaterialMap(record.diffuseMap, writer);
  writeMaterialMap(record.specularMap, writer);
  writer.writeFloat(record.reflectivity);
  writeMaterialMap(record.reflectionMap, writer);
  writer.writeFloat(record.translucence);
  writer.writeFloat(record.opacity);
  writeMaterialMap(record.opacityMap, writer);
  writeMaterialMap(record.bumpMap, writer);
  writer.writeFloat(record.refractionIndex);
  writeMaterialMap(record.refractionMap, writer);
  writer.writeFloat(record.selfIllumination);
}

// Gives the raw pieces their proper sizes from the start, which lets Write work and
// setMaterialSwitch take effect on a scene that was never read.
CZarnRenderData::CZarnRenderData() : header(emptyPieces(kHeaderLayout)), settings(emptyPieces(kSettingsLayout)) {
  view.kept = emptyPieces(kViewKeptLayout);
}

// Any nonzero byte counts as on; a missing or empty piece counts as off.
bool CZarnRenderData::materialSwitch() const {
  return settings.size() > kMaterialSwitchPiece && !settings[kMaterialSwitchPiece].bytes.empty() &&
         settings[kMaterialSwitchPiece].bytes[0] != 0;
}

// Changes the byte inside the raw settings, so Write saves it with no further step. Without that
// piece the call does nothing.
void CZarnRenderData::setMaterialSwitch(bool on) {
  if (settings.size() > kMaterialSwitchPiece && !settings[kMaterialSwitchPiece].bytes.empty())
    settings[kMaterialSwitchPiece].bytes[0] = on ? 1 : 0;
}

// Returns 0 for a null path or a file that cannot be opened, otherwise the result of Read. The
// file is closed before parsing starts, and an empty one fails at the tag.
int CZarnRenderData::Open(const wchar_t* path) {
  FILE* stream = path ? _wfopen(path, L"rb") : nullptr;
  if (!stream) return 0;
  std::string bytes;
  char buffer[65536];
  for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), stream)) > 0;) bytes.append(buffer, got);
  std::fclose(stream);
  SceneStream scene(std::move(bytes));
  return Read(scene);
}

// Returns 1 only after the placements have been read; bytes beyond them are ignored. Sections
// replace the old contents as they are reached, so after a 0 the scene can hold new early
// sections, a partly filled list and old later ones.
int CZarnRenderData::Read(SceneStream& stream) {
  char tag[32] = {};
  if (!stream.read(tag, sizeof(tag))) return 0;
  // Forces an end within the buffer: should the expected tag run on to this index, the comparison
  // fails here rather than reading past the array.
  tag[31] = 0;
  for (size_t i = 0;; ++i) {
    const char expected = kTag[i];
    // Only the file's side is upper-cased, so letters in kTag must be capitals. The terminator is
    // compared as well, so a longer tag with the same beginning is refused. The cast keeps bytes
    // above 127 from reaching towupper as negative values.
    if (std::towupper(static_cast<unsigned char>(tag[i])) != static_cast<unsigned char>(expected)) return 0;
    if (!expected) break;
  }
  if (!stream.readInt32(version)) {
    version = 256;
    return 0;
  }
  char reserved[128];
  // Skipped and not kept; Write puts 128 zero bytes in this place.
  if (!stream.read(reserved, sizeof(reserved))) return 0;
  ScenePieces readHeader, readSettings;
  if (!readPieces(stream, kHeaderLayout, readHeader)) return 0;
  header = std::move(readHeader);
  if (!readPieces(stream, kSettingsLayout, readSettings)) return 0;
  settings = std::move(readSettings);

  SceneView readView;
  ScenePieces first, rest;
  const char* const kViewStart[] = {"4"};
  const char* const kViewMiddle[] = {"s", "64", "1"};
  float unused[2] = {0, 0};
  if (!readPieces(stream, kViewStart, first) || !stream.readInt32(readView.fogFlags) ||
      !stream.readUInt32(readView.fogColor) || !stream.readFloat(readView.fogNear) ||
      !stream.readFloat(readView.fogFar) || !stream.readFloat(readView.fogFront) ||
      !stream.readFloat(readView.fogBack) || !readPieces(stream, kViewMiddle, rest) ||
      !stream.readVec3(readView.eyeOffset) || !stream.readVec3(readView.target) || !stream.readVec3(readView.up) ||
      !stream.read(unused, sizeof(unused)) || !stream.readFloat(readView.viewWidth) ||
      !stream.readFloat(readView.viewHeight) || !stream.readVec3(readView.extentsA) ||
      !stream.readVec3(readView.extentsB) || !stream.readFloat(readView.viewOffsetX) ||
      !stream.readFloat(readView.viewOffsetY))
    return 0;
  // Puts the pieces back together in the order of kViewKeptLayout, since they were read in three
  // groups around the named fields. Write picks them by index 0 to 4 and depends on this order.
  readView.kept = first;
  readView.kept.insert(readView.kept.end(), rest.begin(), rest.end());
  ScenePiece floats;
  floats.bytes.assign(reinterpret_cast<const char*>(unused), sizeof(unused));
  readView.kept.push_back(floats);
  view = std::move(readView);

  int32_t points = 0;
  // A point takes 28 bytes: one word and two halves of 12.
  if (!stream.readInt32(pointTableWord) || !stream.readCount(points, 28)) return 0;
  pointWords.clear();
  pointTriples.clear();
  if (!readArray(stream, points, pointWords, &readInt32Item)) return 0;
  for (int32_t i = 0; i < points; ++i) pointTriples.emplace_back(24, '\0');
  // The table is stored by column: all the words, then the first half of every point, then the
  // second halves. For two points the runs after the words are A1, B1, A2, B2, and each point's
  // halves land at offsets 0 and 12 of its string.
  for (int32_t half = 0; half < 2; ++half)
    for (int32_t i = 0; i < points; ++i)
      if (!stream.read(&pointTriples[static_cast<size_t>(i)][static_cast<size_t>(half) * 12], 12)) return 0;

  int32_t count = 0;
  materials.clear();
  if (!stream.readCount(count, 1)) return 0;
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<MaterialRecord> record(new MaterialRecord());
    if (!ReadMaterialRecord(*record, stream)) return 0;
    materials.push_back(std::move(record));
  }

  entities.clear();
  if (!stream.readCount(count, 4)) return 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t type = 0;
    // This word selects the class to create. An unknown type ends the load, because the entity's
    // length is not stored and it could not be skipped.
    if (!stream.readInt32(type)) return 0;
    std::unique_ptr<Entity> entity;
    if (type == Entity::kMeshType)
      entity = std::make_unique<Entity>();
    else if (type == Entity::kLightType)
      entity = std::make_unique<Light>();
    else
      return 0;
    // The entity is kept once read whole.
    if (!entity->Read(stream, version)) return 0;
    entities.push_back(std::move(entity));
  }

  placements.clear();
  // The smallest placement is two kept words and a zero count, 12 bytes.
  if (!stream.readCount(count, 12)) return 0;
  for (int32_t i = 0; i < count; ++i) {
    PlacementRecord placement;
    int32_t words = 0;
    if (!stream.readInt32(placement.kept[0]) || !stream.readInt32(placement.kept[1]) ||
        !stream.readCount(words, 68) || !readArray(stream, words, placement.words, &readInt32Item))
      return 0;
    // Each word has one matrix of 64 bytes, which explains the 68 in the count check. The words
    // come as one run ahead of the matrices.
    for (int32_t k = 0; k < words; ++k) {
      std::string matrix(64, '\0');
      if (!stream.read(matrix.data(), 64)) return 0;
      placement.matrices.push_back(std::move(matrix));
    }
    placements.push_back(std::move(placement));
  }
  return 1;
}

// Emits the sections in the order Read expects and returns the bytes; nothing goes to disk here.
std::string CZarnRenderData::Write() const {
  SceneWriter writer;
  char tag[32] = {};
  // The copy includes the terminator and the rest of the 32 bytes stays zero, so kTag must not be
  // larger than the buffer.
  std::memcpy(tag, kTag, sizeof(kTag));
  writer.write(tag, sizeof(tag));
  writer.writeInt32(version);
  const std::string reserved(128, '\0');
  writer.write(reserved.data(), reserved.size());
  for (const ScenePiece& piece : header) writePiece(writer, piece);
  for (const ScenePiece& piece : settings) writePiece(writer, piece);
  // The view: its kept pieces are its first word, the string, the matrix,
  // the byte and the two unused floats.
  const ScenePieces& kept = view.kept;
  // The index is the piece's place in kViewKeptLayout, and the calls below are spread between the
  // named fields just as the file has them.
  auto keptPiece = [&](size_t index) {
    if (index < kept.size()) writePiece(writer, kept[index]);
  };
  keptPiece(0);
  writer.writeInt32(view.fogFlags);
  writer.writeUInt32(view.fogColor);
  writer.writeFloat(view.fogNear);
  writer.writeFloat(view.fogFar);
  writer.writeFloat(view.fogFront);
  writer.writeFloat(view.fogBack);
  keptPiece(1);
  keptPiece(2);
  keptPiece(3);
  writer.writeVec3(view.eyeOffset);
  writer.writeVec3(view.target);
  writer.writeVec3(view.up);
  keptPiece(4);
  writer.writeFloat(view.viewWidth);
  writer.writeFloat(view.viewHeight);
  writer.writeVec3(view.extentsA);
  writer.writeVec3(view.extentsB);
  writer.writeFloat(view.viewOffsetX);
  writer.writeFloat(view.viewOffsetY);
  writer.writeInt32(pointTableWord);
  writer.writeUInt32(static_cast<uint32_t>(pointWords.size()));
  writeWords(writer, pointWords);
  // First halves of all points, then second halves, matching the two passes in Read; each string
  // must hold 24 bytes.
  for (int half = 0; half < 2; ++half)
    for (const std::string& triple : pointTriples) writer.write(triple.data() + half * 12, 12);
  writer.writeUInt32(static_cast<uint32_t>(materials.size()));
  for (const auto& record : materials) WriteMaterialRecord(*record, writer);
  writer.writeUInt32(static_cast<uint32_t>(entities.size()));
  for (const auto& entity : entities) {
    writer.writeInt32(entity->type);
    entity->Write(writer, version);
  }
  writer.writeUInt32(static_cast<uint32_t>(placements.size()));
  for (const PlacementRecord& placement : placements) {
    writer.writeInt32(placement.kept[0]);
    writer.writeInt32(placement.kept[1]);
    // Only the word count is stored, so a placement must have exactly as many matrices as words,
    // each 64 bytes long.
    writer.writeUInt32(static_cast<uint32_t>(placement.words.size()));
    writeWords(writer, placement.words);
    for (const std::string& matrix : placement.matrices) writer.write(matrix.data(), 64);
  }
  return writer.bytes();
}
