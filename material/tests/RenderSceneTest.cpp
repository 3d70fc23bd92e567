// Render scene files read as written: the scene's parts back from the
// writer's file, the tag in any case, the string forms, doubled words,
// empty tables, an unknown entity type, and files cut short or lying about
// their sizes, which end the read without harm.
#include "preview/RenderScene.h"

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

SceneVec3 v(float x, float y, float z) { return SceneVec3{x, y, z}; }

// The tests lean on these sizes: three vertices allow vertex indices 0 to 2, while the single
// vertex normal and single face normal allow index 0 alone. Growing an array here can bring the
// out-of-range values of the drawability test back into range.
MeshPart trianglePart() {
  MeshPart part;
  part.materialId = 7;
  part.color = 0x000000FF;
  part.partTag = 3;
  part.vertices = {v(0, 0, 0), v(1, 0, 0), v(0, 1, 0)};
  part.vertexNormals = {v(0, 0, 1)};
  part.faceNormals = {v(0, 0, 1)};
  SceneTriangle triangle;
  triangle.vertex[0] = 0;
  triangle.vertex[1] = 1;
  triangle.vertex[2] = 2;
  part.triangles = {triangle};
  // The polygon tables describe the same triangle a second time: the count 3 takes up the three
  // indices, so the two must change together.
  part.polygonIndices = {0, 1, 2};
  part.polygonVertexCounts = {3};
  part.polygonFaceNormals = {0};
  part.polygonColors = {-1};
  return part;
}

// A scene with a material "Global", one mesh, one light and a placement.
CZarnRenderData sampleScene() {
  CZarnRenderData scene;
  scene.setMaterialSwitch(true);
  scene.view.viewWidth = 3;
  scene.view.extentsB = v(1, 1, 1);
  std::unique_ptr<MaterialRecord> record(new MaterialRecord());
  // The same number as the part's materialId; the link goes by this id and not by the record's
  // place in the list.
  record->oldId = 7;
  record->name = L"Global";
  record->diffuseColor = 0x000000FF;
  record->diffuseMap.fileName = L"brick.png";
  scene.materials.push_back(std::move(record));
  auto mesh = std::make_unique<Entity>();
  mesh->parts.push_back(trianglePart());
  scene.entities.push_back(std::move(mesh));
  auto light = std::make_unique<Light>();
  light->name = L"Sun";
  light->intensity = 0.5f;
  scene.entities.push_back(std::move(light));
  PlacementRecord placement;
  placement.words = {1, 2};
  // Two different fillings, so that a matrix read twice or from the wrong offset shows when the
  // second one is compared.
  placement.matrices = {std::string(64, 'm'), std::string(64, 'n')};
  scene.placements.push_back(placement);
  return scene;
}

// Passes on Read's result, 1 for a scene read to its end and 0 for a read that stopped. What was
// read before the stop can still be looked at in the scene.
int readBytes(CZarnRenderData& scene, std::string bytes) {
  SceneStream stream(std::move(bytes));
  return scene.Read(stream);
}

TEST(RenderSceneTest, TheWritersSceneReadsBackWhole) {
  const std::string file = sampleScene().Write();
  CZarnRenderData scene;
  ASSERT_EQ(readBytes(scene, file), 1);
  EXPECT_TRUE(scene.materialSwitch());
  EXPECT_FLOAT_EQ(scene.view.viewWidth, 3);
  EXPECT_FLOAT_EQ(scene.view.extentsB.z, 1);
  ASSERT_EQ(scene.materials.size(), 1u);
  EXPECT_EQ(scene.materials[0]->name, CStringW(L"Global"));
  EXPECT_EQ(scene.materials[0]->diffuseColor, 0x000000FFu);
  EXPECT_EQ(scene.materials[0]->diffuseMap.fileName, CStringW(L"brick.png"));
  ASSERT_EQ(scene.entities.size(), 2u);
  ASSERT_EQ(scene.entities[0]->parts.size(), 1u);
  const MeshPart& part = scene.entities[0]->parts[0];
  EXPECT_EQ(part.vertices.size(), 3u);
  EXPECT_EQ(part.partTag, 3);
  EXPECT_TRUE(part.IndicesInRange());
  // The list holds entities by their base type, so the cast also proves that the reader built a
  // Light for this entry. The assertion after it must stay fatal, as the next lines go through the
  // pointer.
  const auto* light = dynamic_cast<const Light*>(scene.entities[1].get());
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->name, CStringW(L"Sun"));
  EXPECT_FLOAT_EQ(light->intensity, 0.5f);
  ASSERT_EQ(scene.placements.size(), 1u);
  EXPECT_EQ(scene.placements[0].matrices[1], std::string(64, 'n'));
  // Reaches the written fields that have no expectation of their own: one that is read wrongly
  // changes the bytes of the second writing.
  EXPECT_EQ(scene.Write(), file) << "written again byte for byte";
}

TEST(RenderSceneTest, TheTagIsReadInAnyCaseAndAWrongOneStopsAtOnce) {
  std::string file = CZarnRenderData().Write();
  // Lowers just the tag's own bytes. The words behind it are binary, and a byte there that
  // happened to be a capital letter would change a value.
  for (size_t i = 0; i < std::strlen(CZarnRenderData::kTag); ++i) file[i] = static_cast<char>(std::tolower(file[i]));
  CZarnRenderData scene;
  EXPECT_EQ(readBytes(scene, file), 1) << "M = E = P = 0: an empty scene";
  EXPECT_TRUE(scene.materials.empty() && scene.entities.empty() && scene.placements.empty());
  // One wrong letter is enough; the rest of the file is still the one that was just read with
  // success.
  file[0] = 'Q';
  EXPECT_EQ(readBytes(scene, file), 0);
  EXPECT_EQ(CZarnRenderData().Open(L"missing.rd"), 0);
}

TEST(RenderSceneTest, StringsComeAsEightBitTextOrUtf16ByTheirLengthWord) {
  // Gives the word's four bytes as they lie in memory, zeros included, which is why the length is
  // passed to the string.
  const auto word = [](uint32_t w) { return std::string(reinterpret_cast<const char*>(&w), 4); };
  const struct {
    const char* what;
    std::string bytes;
    int length;
  } kCases[] = {
      {"W = 0", word(0), 0},
      {"W = 0x80000003", word(0x80000003u) + std::string("a\0b\0c\0", 6), 3},
      {"W = 0x00FFFFFF", word(0x00FFFFFFu) + std::string(0x00FFFFFF, 'x'), 0x00FFFFFF},
  };
  // The top bit of the length word picks UTF-16, and the bits below it count characters. So
  // 0x80000003 takes 3 x 2 = 6 bytes, while 0x00FFFFFF without that bit takes one byte for each of
  // its 16777215 characters.
  for (const auto& c : kCases) {
    SceneStream stream(c.bytes);
    // Text from before the read, so that the case of length 0 proves the string is emptied and not
    // just left alone.
    CStringW text = L"before";
    ASSERT_TRUE(stream.readString(text)) << c.what;
    EXPECT_EQ(text.GetLength(), c.length) << c.what;
    // Nothing may remain: a reader that took the wrong character width would leave bytes over or
    // run out of them.
    EXPECT_EQ(stream.left(), 0u) << c.what;
  }
  // The word promises 0x100 = 256 UTF-16 characters, 512 bytes, and two bytes follow.
  SceneStream lying(word(0x80000100u) + "ab");
  CStringW text;
  EXPECT_FALSE(lying.readString(text)) << "longer than the file";
}

TEST(RenderSceneTest, DoubledWordsKeepTheSecondAndAnEmptyVertexTableTakesNoBytes) {
  SceneWriter writer;
  for (int32_t word : {Entity::kMeshType, 0, 0, 1}) writer.writeInt32(word);  // one part
  writer.writeInt32(7);                  // material
  writer.writeUInt32(0);                 // colour
  writer.writeUInt8(0);
  writer.writeUInt8(0);
  // The copies differ, 5 and then 9, so the result tells which one the reader kept. The vertex
  // count below does the same with 2 and 0: a reader that trusted the first copy would take the
  // following words for vertices.
  writer.writeInt32(5);                  // tag, first copy
  writer.writeUInt8(0);
  writer.writeUInt8(1);
  writer.writeInt32(9);                  // tag, second copy
  writer.writeInt32(2);                  // vertex count, first copy
  writer.writeInt32(0);                  // the second: no vertices follow
  for (int i = 0; i < 10; ++i) writer.writeInt32(0);  // tables, triangles, F G H I J K
  SceneStream stream(writer.bytes());
  Entity entity;
  ASSERT_TRUE(entity.Read(stream, 256));
  ASSERT_EQ(entity.parts.size(), 1u);
  EXPECT_EQ(entity.parts[0].partTag, 9);
  EXPECT_TRUE(entity.parts[0].vertices.empty());
  // The words were written to fit exactly, so a table that took bytes for its zero count would
  // make the read fail or end elsewhere.
  EXPECT_EQ(stream.left(), 0u);
}

TEST(RenderSceneTest, AnUnknownEntityTypeStopsTheReadKeepingWhatCameBefore) {
  // The scene is cut down to its mesh, and its file is then patched by hand to announce a second
  // entity. The other scene serves to find the place of the count: both come from the same sample,
  // so what is written ahead of the entities has the same length in both.
  CZarnRenderData oneMesh = sampleScene();
  oneMesh.entities.resize(1);
  oneMesh.placements.clear();
  CZarnRenderData noEntities = sampleScene();
  noEntities.entities.clear();
  noEntities.placements.clear();
  // The entity count lies where a scene without entities has its E word.
  const size_t countAt = noEntities.Write().size() - 8;
  std::string file = oneMesh.Write();
  file.resize(file.size() - 4);  // without P: a second entity entry follows
  const uint32_t two = 2, unknownType = 4098;
  // Raises the count from 1 to 2. With the old count the reader would take the appended type word
  // for the number of placements and never try it as an entity.
  std::memcpy(&file[countAt], &two, 4);
  file.append(reinterpret_cast<const char*>(&unknownType), 4);
  CZarnRenderData scene;
  // The read as a whole fails, yet it doesn't roll back: the finished mesh and the material are
  // still there for the caller.
  EXPECT_EQ(readBytes(scene, file), 0);
  EXPECT_EQ(scene.entities.size(), 1u) << "the mesh read before stays";
  EXPECT_EQ(scene.materials.size(), 1u);
}

TEST(RenderSceneTest, FilesCutShortOrLyingAboutCountsEndTheReadWithoutHarm) {
  const std::string file = sampleScene().Write();
  // The cuts run from the first few bytes to a file that lacks only its last one, so a read can't
  // pass as complete because most of it was there.
  for (size_t cut : {size_t(10), size_t(40), size_t(300), file.size() / 2, file.size() - 70, file.size() - 1}) {
    CZarnRenderData scene;
    EXPECT_EQ(readBytes(scene, file.substr(0, cut)), 0) << cut;
    EXPECT_LE(scene.entities.size(), 2u);
  }
  // A mesh part claiming two billion vertices.
  SceneWriter writer;
  // Entity type, two zero words, one part, material 7 and colour 0, in the order the doubled words
  // test spells out.
  for (int32_t word : {Entity::kMeshType, 0, 0, 1, 7, 0}) writer.writeInt32(word);
  writer.writeUInt8(0);
  writer.writeUInt8(0);
  writer.writeInt32(0);
  writer.writeUInt8(0);
  writer.writeUInt8(1);
  writer.writeInt32(0);
  // Both copies of the count are 2147483647, so the claim holds whichever copy is used. No vertex
  // follows, and the read has to fail on the missing bytes.
  writer.writeInt32(0x7FFFFFFF);
  writer.writeInt32(0x7FFFFFFF);
  SceneStream stream(writer.bytes());
  Entity entity;
  EXPECT_FALSE(entity.Read(stream, 256));
  // A part that breaks off midway is not kept, unlike the whole entities before a stop.
  EXPECT_TRUE(entity.parts.empty());
}

TEST(RenderSceneTest, PartsWithIndicesOutsideTheirArraysAreNotDrawable) {
  const struct {
    const char* what;
    // Each change breaks one rule and leaves the others intact. The values lie outside their
    // arrays: vertex 3 where 0 to 2 exist, face normal 1 where only 0 exists, a polygon of 4
    // corners with 3 indices.
    void (*spoil)(MeshPart&);
  } kCases[] = {
      {"a vertex", [](MeshPart& p) { p.triangles[0].vertex[2] = 3; }},
      {"a corner normal", [](MeshPart& p) { p.triangles[0].normal[0] = -1; }},
      {"a face normal", [](MeshPart& p) { p.triangles[0].faceNormal = 1; }},
      {"a polygon vertex", [](MeshPart& p) { p.polygonIndices[1] = 9; }},
      {"a polygon longer than its indices", [](MeshPart& p) { p.polygonVertexCounts[0] = 4; }},
  };
  // The unspoiled part has to pass first, or the failures below would prove nothing about the
  // single change. For the same reason the loop builds a fresh part for each case.
  EXPECT_TRUE(trianglePart().IndicesInRange());
  for (const auto& c : kCases) {
    MeshPart part = trianglePart();
    c.spoil(part);
    EXPECT_FALSE(part.IndicesInRange()) << c.what;
  }
}

// The scene files written at build time lie beside the host (and the tests).
TEST(RenderSceneTest, TheShippedScenesHoldOneShapeEachWithGlobalApplied) {
  // The box's bound is its corner distance, half an edge times the square root of three: 0.8 x
  // 1.7321 = 1.386. The column is measured from its axis, so its height doesn't count.
  const struct {
    const wchar_t* file;
    float radius;  // every vertex's distance from the centre (the z axis for the column), at most
    bool axial;
  } kScenes[] = {{L"sphere.rd", 1.0f, false}, {L"column.rd", 0.6f, true}, {L"box.rd", 0.8f * 1.7321f, false}};
  for (const auto& c : kScenes) {
    CZarnRenderData scene;
    ASSERT_EQ(scene.Open(c.file), 1);
    EXPECT_TRUE(scene.materialSwitch());
    ASSERT_EQ(scene.materials.size(), 1u);
    EXPECT_EQ(scene.materials[0]->name, CStringW(L"Global"));
    ASSERT_EQ(scene.entities.size(), 1u) << "no light: the preview's own lights it";
    EXPECT_EQ(dynamic_cast<Light*>(scene.entities[0].get()), nullptr);
    ASSERT_EQ(scene.entities[0]->parts.size(), 1u);
    const MeshPart& part = scene.entities[0]->parts[0];
    EXPECT_EQ(part.materialId, scene.materials[0]->oldId);
    EXPECT_TRUE(part.IndicesInRange());
    // The box has the fewest, six faces of two triangles each.
    EXPECT_GE(part.triangles.size(), 12u);
    EXPECT_EQ(part.vertexNormals.size(), part.vertices.size());
    for (const SceneVec3& p : part.vertices)
      EXPECT_LE(std::sqrt(p.x * p.x + p.y * p.y + (c.axial ? 0.0f : p.z * p.z)), c.radius * 1.0001f);
    EXPECT_GT(scene.view.viewWidth, scene.view.extentsB.x - scene.view.extentsA.x) << "a margin around the shape";
  }
}


// The scene writer that cannot write a file says so, fails, keeps the file
// there before whole and leaves no piece of its own beside it.
TEST(RenderSceneTest, TheSceneWriterThatCannotWriteLeavesNoPartialFile) {
  const struct {
    const char* what;
    const char* limit;     // shell lines run before the writer
    const char* blocked;   // a folder made where this file goes, or ""
  } kCases[] = {
      {"a folder where a scene goes", "", "box.rd"},
      {"a file size limit", "trap '' XFSZ; ulimit -f 1; ", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string dir = zarnTestTempDir() + "/scene-writer";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Stands in for the result of an earlier run, which a failed write must leave as it was.
    ASSERT_TRUE(zarnWriteFile(dir + "/sphere.rd", "an earlier scene"));
    if (*c.blocked) std::filesystem::create_directories(dir + "/" + c.blocked + "/inside");
    // The inner shell sets the limit and is then replaced by the writer through exec, so the
    // status is the writer's own. Ignoring XFSZ turns an oversized write into an ordinary error;
    // otherwise the signal would end the process before it could report or clean up.
    const std::string command = "cd '" + dir + "' && ASAN_OPTIONS=detect_leaks=0 ZARN_REGISTRY='" + dir +
                                "/registry.reg' sh -c \"" + c.limit + "exec '" ZARN_MATERIAL_SCENES
                                "' .\" >stdout 2>stderr";
    const int status = std::system(command.c_str());
    // Exit status 1 is the failed write; the writer returns 2 for wrong arguments, which must not
    // pass for it.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_NE(zarnReadFile(dir + "/stderr").find("cannot write"), std::string::npos) << zarnReadFile(dir + "/stderr");
    // Checked for the size limit only. In the folder case the writer has already replaced
    // sphere.rd by the time it fails at box.rd.
    if (!*c.blocked) { EXPECT_EQ(zarnReadFile(dir + "/sphere.rd"), "an earlier scene"); }
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
  }
}

}  // namespace
