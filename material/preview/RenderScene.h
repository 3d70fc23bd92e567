#pragma once
// The render scene files the material preview draws on ("sphere.rd",
// "column.rd", "box.rd"): a little-endian file led by the tag
// "ZARN-RENDER-FORMAT" with a header, settings, a view, a point table,
// material records, mesh and light entities and placements.
// CZarnRenderData reads a whole file and owns what it read. Every count
// and string length is bounded by what is left of the file: a file cut
// short or lying about its sizes ends the read with 0, and the scene keeps
// what was read whole.
#include "preview/MaterialRecord.h"

#include <mfc/CString.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

struct SceneVec3 {
  float x = 0, y = 0, z = 0;
};

// Reads from a file's bytes; a read past the end fails and fails every
// read after it.
class SceneStream {
 public:
  explicit SceneStream(std::string bytes) : m_bytes(std::move(bytes)) {}
  bool read(void* out, size_t size);
  bool readInt32(int32_t& value) { return read(&value, 4); }
  bool readUInt32(uint32_t& value) { return read(&value, 4); }
  bool readFloat(float& value) { return read(&value, 4); }
  bool readUInt8(uint8_t& value) { return read(&value, 1); }
  bool readVec3(SceneVec3& value);
  // W <= 0x00FFFFFF: W bytes of 8-bit text; above, (W & 0x00FFFFFF) UTF-16 units.
  bool readString(CStringW& text);
  // A count of items of `itemSize` bytes that the rest of the file can hold.
  bool readCount(int32_t& count, size_t itemSize);
  size_t left() const { return m_bytes.size() - m_at; }
  bool failed() const { return m_failed; }

 private:
  std::string m_bytes;
  size_t m_at = 0;
  bool m_failed = false;
};

// Writes what SceneStream reads; text as UTF-16 with bit 31 of its length.
class SceneWriter {
 public:
  void write(const void* data, size_t size) { m_bytes.append(static_cast<const char*>(data), size); }
  void writeInt32(int32_t value) { write(&value, 4); }
  void writeUInt32(uint32_t value) { write(&value, 4); }
  void writeFloat(float value) { write(&value, 4); }
  void writeUInt8(uint8_t value) { write(&value, 1); }
  void writeVec3(const SceneVec3& value);
  void writeString(const CStringW& text);
  const std::string& bytes() const { return m_bytes; }
  std::string& bytes() { return m_bytes; }

 private:
  std::string m_bytes;
};

// Values a record keeps without using them, in file order: byte runs and
// strings.
struct ScenePiece {
  bool isText = false;
  std::string bytes;
  CStringW text;
};
using ScenePieces = std::vector<ScenePiece>;

struct SceneTriangle {
  int32_t vertex[3] = {0, 0, 0};
  int32_t normal[3] = {0, 0, 0};  // into vertexNormals, one per corner
  uint32_t color = 0;
  int32_t faceNormal = 0;  // into faceNormals
};

struct MeshPart {
  int32_t materialId = 0;  // oldId of the material record the part uses
  uint32_t color = 0;
  uint8_t kept[2] = {0, 0};
  int32_t partTag = 0;
  uint8_t hidden = 0;
  uint8_t keptAfterHidden = 1;
  std::vector<SceneVec3> vertices, vertexNormals, thirdTable, faceNormals;
  std::vector<SceneTriangle> triangles;
  // Kept tables (items 16 and 17 of a part).
  std::vector<SceneVec3> keptPoints, keptPoints2;
  std::vector<uint8_t> keptBytes, keptBytes2;
  std::vector<int32_t> keptWordsA, keptWordsB, keptWordsC, keptWordsD;
  // Polygons: their vertex indices, and per polygon its vertex count, face
  // normal and colour (-1 none).
  std::vector<int32_t> polygonIndices, polygonVertexCounts, polygonFaceNormals, polygonColors;

  // Whether every index of the triangles and polygons lies inside the
  // array it indexes: only such a part can be drawn.
  bool IndicesInRange() const;
};

class Entity {
 public:
  static constexpr int32_t kMeshType = 4096;
  static constexpr int32_t kLightType = 4097;

  virtual ~Entity() = default;
  // One record, its type word included; false when the file ends inside it.
  virtual bool Read(SceneStream& stream, int32_t version);
  virtual void Write(SceneWriter& writer, int32_t version) const;
  void ClearParts() { parts.clear(); }

  int32_t type = kMeshType;
  int32_t kept[2] = {0, 0};
  std::vector<MeshPart> parts;
};

class Light : public Entity {
 public:
  Light() { type = kLightType; }
  bool Read(SceneStream& stream, int32_t version) override;
  void Write(SceneWriter& writer, int32_t version) const override;

  CStringW name;
  uint8_t lightType = 2;  // 1 distant, 2 point, 3 spot
  uint32_t color = 0x00FFFFFF;
  float intensity = 1.0f;
  SceneVec3 position, lightTarget;
  uint8_t attenuationKind = 0;
  float attenuation1 = 0, attenuation2 = 0;
  float keptFloats[4] = {0, 0, 0, 0};
  uint8_t keptBytes[2] = {0, 0};
};

struct SceneView {
  int32_t fogFlags = 0;
  uint32_t fogColor = 0;
  float fogNear = 0, fogFar = 0, fogFront = 0, fogBack = 0;
  SceneVec3 eyeOffset{0, 0, 10}, target, up{0, 1, 0};
  float viewWidth = 2, viewHeight = 2;
  SceneVec3 extentsA, extentsB;
  float viewOffsetX = 0, viewOffsetY = 0;
  ScenePieces kept;  // the view's other values
};

struct PlacementRecord {
  int32_t kept[2] = {0, 0};
  std::vector<int32_t> words;
  std::vector<std::string> matrices;  // 64 bytes each
};

class CZarnRenderData {
 public:
  static constexpr char kTag[] = "ZARN-RENDER-FORMAT";

  CZarnRenderData();
  // 0 when the file cannot be opened, else Read's answer.
  int Open(const wchar_t* path);
  // 1 when the whole scene was read; 0 for a wrong tag, an unknown entity
  // type or a file that ends early (what was read whole stays).
  int Read(SceneStream& stream);
  // The scene as a file, as Read reads it (scene files are made this way).
  std::string Write() const;

  bool materialSwitch() const;
  void setMaterialSwitch(bool on);

  int32_t version = 256;
  ScenePieces header;
  ScenePieces settings;
  SceneView view;
  int32_t pointTableWord = 0;
  std::vector<int32_t> pointWords;
  std::vector<std::string> pointTriples;  // 2 x 12 bytes each
  std::vector<std::unique_ptr<MaterialRecord>> materials;
  std::vector<std::unique_ptr<Entity>> entities;
  std::vector<PlacementRecord> placements;
};

// One material record or map of a scene file.
bool ReadMaterialRecord(MaterialRecord& record, SceneStream& stream);
bool ReadMaterialMap(MaterialMapRecord& map, SceneStream& stream);
void WriteMaterialRecord(const MaterialRecord& record, SceneWriter& writer);

#pragma GCC visibility pop
