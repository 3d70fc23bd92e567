// PFACE typed at the command line: the face records of triangles, quads
// and polygons cut into fans, the messages for wrong numbers, the Layer
// option with its refusals, the colour offered from CECOLOR, and the
// cancels that leave nothing.
#include "TransformTestSupport.h"

#include <drawing/DbLayerTable.h>
#include <drawing/DbPolyFaceMesh.h>

#include <array>
#include <ostream>

using namespace transformtest;

namespace {

// Types PFACE scripts and compares the polyface mesh they leave with the expected vertices and
// face records. A script first lists the vertices, ended by an empty line, then the vertex numbers
// of each face, ended the same way, and one more empty line finishes the command. pfaceMeshOf
// turns a finished mesh into plain numbers, with a minus sign for a hidden edge, and most tests
// judge the mesh through it. The rest is checked in the transcript, in the records' colours and
// layers, or by an empty drawing after a cancel.
class PFace : public TransformCommand {};

using Record = std::array<int, 4>;

// The two record lists run in step: recordIds[i] is the entity that records[i] was read from, for
// tests that look at its layer or colour.
struct PFaceMeshRead {
  std::vector<OdGePoint3d> vertices;
  std::vector<Record> records;
  std::vector<OdDbObjectId> recordIds;
};

PFaceMeshRead pfaceMeshOf(const OdDbObjectId& id) {
  PFaceMeshRead out;
  OdDbPolyFaceMeshPtr mesh = id.safeOpenObject();
  // One iterator yields both the vertices and the face records, so each object is sorted by the
  // class it casts to.
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().safeOpenObject();
    // The raw pointer is good only while the object above holds the entity open, which it does to
    // the end of this pass.
    if (OdDbPolyFaceMeshVertex* vertex = OdDbPolyFaceMeshVertex::cast(object).get()) {
      out.vertices.push_back(vertex->position());
    } else if (OdDbFaceRecord* face = OdDbFaceRecord::cast(object).get()) {
      Record record{};
      for (OdUInt16 i = 0; i < 4; ++i) {
        // Starts at 0, the value expected for the slots a face does not use, such as the fourth of
        // a triangle.
        OdInt16 number = 0;
        bool visible = true;
        face->getVertexAt(i, number);
        face->isEdgeVisibleAt(i, visible);
        // Puts number and visibility together the way they are typed: vertex 4 with its edge
        // hidden becomes -4.
        record[i] = visible ? number : -number;
      }
      out.records.push_back(record);
      out.recordIds.push_back(it->objectId());
    }
  }
  return out;
}

// Compares upper-cased copies, since makeUpper changes the string it is called on and the name
// passed in is const.
bool pfSameName(const OdString& a, const wchar_t* b) { return OdString(a).makeUpper() == OdString(b).makeUpper(); }

// Six vertices round a hexagon.
const wchar_t kSixVertices[] = L"PFACE 0,0 2,0 3,1 2,2 0,2 -1,1\n\n";

struct RecordCase {
  const char* name;
  const wchar_t* faces;
  std::vector<Record> records;
};

std::ostream& operator<<(std::ostream& out, const RecordCase& c) { return out << c.name; }

// A face of more than four vertices becomes a quad and then triangles that all start at the first
// vertex. The pentagon gives 1 2 3 4 and 1 4 5; the cut between 4 and 1 is no edge of the polygon,
// so it is hidden in both records, as -4 in the first and -1 in the second. The hexagon has a
// second cut between 5 and 1, hidden likewise. Numbers typed as negative stay hidden in whichever
// record they fall.
const RecordCase kRecordCases[] = {
    {"Quad", L"1\n2\n3\n4\n\n\n", {{1, 2, 3, 4}}},
    {"Triangle", L"1\n2\n3\n\n\n", {{1, 2, 3, 0}}},
    {"OneVertex", L"1\n\n\n", {{1, 0, 0, 0}}},
    {"Pentagon", L"1\n2\n3\n4\n5\n\n\n", {{1, 2, 3, -4}, {-1, 4, 5, 0}}},
    {"Hexagon", L"1\n2\n3\n4\n5\n6\n\n\n", {{1, 2, 3, -4}, {-1, 4, -5, 0}, {-1, 5, 6, 0}}},
    {"HiddenEdgesKept", L"-1\n2\n-3\n-4\n5\n\n\n", {{-1, 2, -3, -4}, {-1, -4, 5, 0}}},
    {"TwoFaces", L"1\n2\n3\n\n3\n4\n5\n6\n\n\n", {{1, 2, 3, 0}, {3, 4, 5, 6}}},
    {"NoFaces", L"\n", {}},
};

class PFaceRecords : public PFace, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(PFaceRecords, MakeTheseRecords) {
  // The vertex list already ends with its empty line, so the case's text begins at the first face.
  // An empty line straight away makes a mesh without faces.
  run((std::wstring(kSixVertices) + GetParam().faces).c_str());
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyFaceMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  const PFaceMeshRead mesh = pfaceMeshOf(made[0]);
  EXPECT_EQ(mesh.vertices.size(), 6u);
  EXPECT_TRUE(mesh.vertices[2].isEqualTo(OdGePoint3d(3, 1, 0)));
  EXPECT_EQ(mesh.records, GetParam().records) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Faces, PFaceRecords, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PFace, PromptsAndMessages) {
  // With five vertices, 6 and -6 are out of range and xyz is no number, which makes three range
  // messages. 0 lies between -5 and 5 but names no vertex, so it gets a message of its own. None
  // of them uses up a place in the face.
  run(L"PFACE 0,0 2,0 2,2 0,2 -1,1\n\n6\n-6\n0\nxyz\n1\n2\n3\n\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyFaceMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_EQ(pfaceMeshOf(made[0]).records, std::vector<Record>({{1, 2, 3, 0}}));
  EXPECT_TRUE(printed(L"为顶点 1 指定位置:")) << transcript();
  EXPECT_TRUE(printed(L"为顶点 6 或 <定义面> 指定位置:")) << transcript();
  EXPECT_EQ(timesPrinted(L"需要 -5 和 5 之间的整数, 或选项关键字。"), 3u) << transcript();
  EXPECT_TRUE(printed(L"顶点无效。")) << transcript();
  EXPECT_TRUE(printed(L"面 1, 顶点 3:")) << transcript();
  EXPECT_TRUE(printed(L"面 2, 顶点 1:")) << transcript();
}

TEST_F(PFace, LayerOption) {
  {
    // The scope closes the layer table, open for writing, before the command looks the layer up.
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Walls");
    layers->add(layer);
  }
  // A refused name, an unknown one, then another case; Enter keeps it.
  run(L"PFACE 0,0 2,0 2,2\n\nL\nw*\nRoof\nwALLS\n1\n2\n3\n\nL\n\n1\n2\n\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyFaceMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_TRUE(printed(L"图层名无效。")) << transcript();
  EXPECT_TRUE(printed(L"找不到图层“Roof”。")) << transcript();
  EXPECT_TRUE(printed(L"输入图层名 <0>: ")) << transcript();
  // The prompt repeats the name as it was typed, while the records are compared below without
  // regard to case.
  EXPECT_TRUE(printed(L"输入图层名 <wALLS>: ")) << transcript();
  const PFaceMeshRead mesh = pfaceMeshOf(made[0]);
  ASSERT_EQ(mesh.recordIds.size(), 2u);
  // The second face was made after Enter at the layer prompt, so both records must lie on the
  // layer.
  for (const OdDbObjectId& id : mesh.recordIds) {
    OdDbEntityPtr record = id.safeOpenObject();
    EXPECT_TRUE(pfSameName(record->layer(), L"Walls")) << record->layer().c_str();
  }
}

// The Color option offers CECOLOR's true colour as its default; a true
// colour typed in is the colour of the faces that follow.
TEST_F(PFace, ColourOfferedFromATrueColourCecolor) {
  const OdCmColor before = db()->getCECOLOR();
  OdCmColor trueColour;
  trueColour.setRGB(10, 20, 30);
  db()->setCECOLOR(trueColour);
  run(L"PFACE 0,0 2,0 2,2\n\nC\nT\n40,50,60\n1\n2\n3\n\n\n");
  // Put back right after the run, before any ASSERT that could leave the test with the colour
  // still changed.
  db()->setCECOLOR(before);
  EXPECT_EQ(timesPrinted(L"<10,20,30>: "), 1u) << transcript();
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyFaceMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  const PFaceMeshRead mesh = pfaceMeshOf(made[0]);
  ASSERT_EQ(mesh.recordIds.size(), 1u);
  OdDbEntityPtr record = mesh.recordIds[0].safeOpenObject();
  const OdCmColor colour = record->color();
  // The components would mean nothing for an indexed colour, so the kind of colour is checked
  // first.
  EXPECT_TRUE(colour.isByColor()) << transcript();
  EXPECT_EQ(colour.red(), 40);
  EXPECT_EQ(colour.green(), 50);
  EXPECT_EQ(colour.blue(), 60);
}

// A colour chosen without a layer stays on the faces made after it; the
// faces before it follow the mesh.
TEST_F(PFace, AColourChosenAloneStaysOnTheFollowingFaces) {
  // The first face comes before the C option, the other two after it. Colour 1 is given once and
  // must hold for both.
  run(L"PFACE 0,0 2,0 2,2 0,2\n\n1\n2\n3\n\nC\n1\n1\n3\n4\n\n2\n3\n4\n\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyFaceMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  const PFaceMeshRead mesh = pfaceMeshOf(made[0]);
  ASSERT_EQ(mesh.recordIds.size(), 3u) << transcript();
  const short expected[3] = {256, 1, 1};
  for (unsigned i = 0; i < 3; ++i) {
    OdDbEntityPtr record = mesh.recordIds[i].safeOpenObject();
    EXPECT_EQ(record->color().colorIndex(), expected[i]) << "face " << i + 1;
    // Choosing a colour must not bring a layer with it: the records stay on the current one.
    EXPECT_EQ(record->layerId(), db()->getCLAYER()) << "face " << i + 1;
  }
}

// Faces name their vertices with 16 bits: a vertex past the 32767th is
// refused like any vertex the mesh does not take, and the prompt stays.
TEST_F(PFace, NoVertexPastTheLastAFaceCanName) {
  std::wstring answers = L"PFACE";
  // Lays the 32768 points on a grid 200 wide, so no two coincide. The last one kept has i = 32766,
  // which is 163 * 200 + 166, hence the point (166,163) checked at the end.
  for (int i = 0; i < 32768; ++i) answers += L" " + std::to_wstring(i % 200) + L"," + std::to_wstring(i / 200);
  answers += L"\n\n32767\n1\n2\n\n\n";
  run(answers.c_str());
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyFaceMesh>();
  ASSERT_EQ(made.size(), 1u);
  OdDbPolyFaceMeshPtr mesh = made[0].safeOpenObject();
  EXPECT_EQ(mesh->numVertices(), 32767);
  // Asked once for the point that is refused and again for the empty line that ends the vertices.
  EXPECT_EQ(timesPrinted(L"为顶点 32768 或 <定义面> 指定位置:"), 2u);
  EXPECT_FALSE(printed(L"为顶点 32769"));
  const PFaceMeshRead read = pfaceMeshOf(made[0]);
  // The largest number a face can hold comes back unchanged and positive.
  EXPECT_EQ(read.records, std::vector<Record>({{32767, 1, 2, 0}}));
  EXPECT_TRUE(read.vertices.back().isEqualTo(OdGePoint3d(166, 163, 0)));
}

struct PFaceCancel {
  const char* name;
  const wchar_t* answers;
};

// In most cases the input runs out at the prompt named. EnterBeforeAnyVertex instead answers the
// first prompt with an empty line, which ends the list with no vertex in it.
const PFaceCancel kPFaceCancels[] = {
    {"AtTheFirstVertex", L"PFACE\n"},
    {"EnterBeforeAnyVertex", L"PFACE\n\n"},
    {"AtALaterVertex", L"PFACE 0,0 2,0\n"},
    {"DuringAFace", L"PFACE 0,0 2,0 2,2\n\n1\n2\n"},
    {"AtTheLayerOption", L"PFACE 0,0 2,0 2,2\n\nL\n"},
    {"AtTheColourOption", L"PFACE 0,0 2,0 2,2\n\nC\n"},
};

class PFaceCancels : public PFace, public ::testing::WithParamInterface<PFaceCancel> {};

TEST_P(PFaceCancels, LeaveNothing) {
  run(GetParam().answers);
  // Nothing at all may be in the drawing, even where the vertices were complete and a face had
  // been started.
  EXPECT_EQ(numEntities(), 0u) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Prompts, PFaceCancels, ::testing::ValuesIn(kPFaceCancels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
