// Inputs that lost data without a word (the fuzzer's, data/fuzz, and edits
// of other programs' drawings): each opens with the line that says what it
// mended or kept, and our copy holds what the file held, as ezdxf reads
// it. And a sweep that sets each count and flag of each entity of ezdxf's
// drawings to 0 finds no entity and no point lost without a line.
#include "DrawingFileTestSupport.h"

#include <drawing/DbHatch.h>
#include <drawing/DbKeptObject.h>
#include <drawing/GeExtents3d.h>

#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace {

const std::string kData = ZARN_DXF_FIXTURES;

std::string joinedRepairs(const OdDbDatabase* database) {
  std::string text;
  for (const OdString& line : oddbFileRepairs(database))
    text += zarnToUtf8(line.str()) + "\n";
  return text;
}

// The text with the value of the first group of that code after `after`
// replaced.
std::string withValue(std::string text, const std::string& after, const std::string& code, const std::string& value) {
  const size_t at = text.find("\n" + code + "\n", text.find(after)) + code.size() + 2;
  text.replace(at, text.find('\n', at) - at, value);
  return text;
}

// Release 2013's solids, their modeler data in the records of ACDSDATA
// (ezdxf/write_solid_fixtures.py): the record of the region (31) names no
// object, or names the solid (30) again; or the solid's record comes twice.
const std::string kSolids = "foreign/ezdxf/ezdxf_r2013_solids.dxf";
std::string regionRecordNaming(const std::string& text, const std::string& handle) {
  std::string edited = text;
  const size_t at = edited.find("\n320\n31\n");
  edited.replace(at, 8, handle.empty() ? std::string("\n") : "\n320\n" + handle + "\n");
  return edited;
}
std::string solidRecordTwice(const std::string& text) {
  const size_t name = text.find("\n320\n30\n");
  const size_t first = text.rfind("\n  0\nACDSRECORD\n", name);
  const size_t end = text.find("\n  0\n", name);
  return text.substr(0, end) + text.substr(first, end - first) + text.substr(end);
}

struct LossCase {
  const char* name;
  std::string fixture;  // under data/
  std::function<std::string(const std::string&)> edit;  // of the fixture's text; null: as it is
  // What OPEN's lines say (each a part of them).
  std::vector<std::string> said;
  // A lister under data/ and what it prints of our copy; expected empty:
  // what it prints of the fixture as it is.
  const char* lister;
  std::string listed;
  std::function<void(OdDbDatabase*)> check;
};

class ReadingLossTest : public DrawingFileTest, public ::testing::WithParamInterface<LossCase> {};

const std::string kPolyface = "POLYFACE 4 0,0,0 1,0,0 1,1,0 face 1,2,3,0\n";

// A spline of degree 3 through (0,0), (3,4), (6,1), (9,5) on clamped uniform
// knots is one Bezier span: its extents from the curve itself.
void checkKeptSplineDrawn(OdDbDatabase* read) {
  OdDbEntityPtr spline = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
  ASSERT_TRUE(spline->isKindOf(OdDbKeptEntity::desc()));
  OdGeExtents3d extents;
  ASSERT_EQ(spline->getGeomExtents(extents), eOk);
  double low = 0.0, high = 0.0;
  for (int i = 0; i <= 10000; ++i) {
    const double t = i / 10000.0, s = 1.0 - t;
    const double y = 3 * s * s * t * 4 + 3 * s * t * t * 1 + t * t * t * 5;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_NEAR(extents.minPoint().x, 0.0, 1e-6);
  EXPECT_NEAR(extents.maxPoint().x, 9.0, 1e-6);
  EXPECT_NEAR(extents.minPoint().y, low, 1e-3);
  EXPECT_NEAR(extents.maxPoint().y, high, 1e-3);
}

const LossCase kCases[] = {
    // Counts of a hatch (loops 91, vertices 93, pattern lines 78, dashes
    // 79) that are 0 while what they count follows.
    {"HatchPathsUncounted", "fuzz/hatch_paths_uncounted.dxf", nullptr,
     {"the HATCH 2A: its count in group 91 made 1, as many as follow."}, "list_dxf_hatches.py",
     "SOLID 1 0 0 1 0 1 0 0 path 0,0,0 5,0,0.5 5,5,0 0,5,0\n", nullptr},
    {"HatchVerticesUncounted", "fuzz/hatch_vertices_uncounted.dxf", nullptr,
     {"the HATCH 2A: its count in group 93 made 4, as many as follow."}, "list_dxf_hatches.py",
     "SOLID 1 0 0 1 0 1 0 0 path 0,0,0 5,0,0.5 5,5,0 0,5,0\n", nullptr},
    {"HatchPatternUncounted", "fuzz/hatch_pattern_uncounted.dxf", nullptr,
     {"the HATCH 2A: its count in group 79 made 2, as many as follow; its count in group 78 made 2"},
     "list_dxf_hatches.py",
     "USER 0 0 0 0 0 1 0 0 path 0,0,0 5,0,0.5 5,5,0 0,5,0 line 45 0,0 -0.7071,0.7071 0.5,-0.25 "
     "line 135 0,0 -0.7071,-0.7071 0.5,-0.25\n",
     nullptr},
    // A hatch's bulges (42) given though its flag (72) says none.
    {"HatchBulgesUnflagged", "fuzz/hatch_vertices_uncounted.dxf",
     [](const std::string& text) { return withValue(text, "AcDbHatch", " 72", "0"); },
     {"the HATCH 2A: its count in group 93 made 4"}, "list_dxf_hatches.py",
     "SOLID 1 0 0 1 0 1 0 0 path 0,0,0 5,0,0.5 5,5,0 0,5,0\n", nullptr},
    // Vertices of a 3D polyline, polygon mesh and polyface mesh whose flags
    // (70) are missing or name another kind: read as their polyline's kind.
    {"Polyline3dVertexFlags", "fuzz/polyline3d_vertex_flags.dxf", nullptr,
     {"the POLYLINE 2A: 3 vertices read as its own kind: their flags (group 70) missing or of another kind."},
     "list_dxf_kinds.py", "POLYLINE3D 4 0,0,0/32 5,1,2/32 7,6,3/32 9,9,9/32\n", nullptr},
    {"PolygonMeshVertexFlags", "fuzz/polygon_mesh_vertex_flags.dxf", nullptr,
     {"the POLYLINE 2A: 3 vertices read as its own kind"}, "list_dxf_kinds.py",
     "POLYMESH 2 2 0 0 0 0 0 0,0,0/64 0,1,1/64 1,0,1/64 1,1,0/64\n", nullptr},
    {"PolyfaceVertexFlags", "fuzz/polyface_vertex_flags.dxf", nullptr,
     {"the POLYLINE 2A: 3 vertices read as its own kind"}, "list_dxf_kinds.py", kPolyface, nullptr},
    // Records of release 2013's modeler data: one that names no object, or
    // the object a record before it names, goes to the one entity left
    // without its record; one that comes twice is left out, said so.
    {"ModelerRecordNamingNoObject", kSolids, [](const std::string& text) { return regionRecordNaming(text, ""); },
     {"the REGION 31: its modeler data taken from the one record (ACDSRECORD) left, which names no object of such "
      "data."},
     "foreign/list_modeler_data.py", "", nullptr},
    {"ModelerRecordNamingAnotherAgain", kSolids, [](const std::string& text) { return regionRecordNaming(text, "30"); },
     {"the REGION 31: its modeler data taken from the one record (ACDSRECORD) left, which names 30 again."},
     "foreign/list_modeler_data.py", "", nullptr},
    {"ModelerRecordTwice", kSolids, solidRecordTwice,
     {"Dropped the ACDSRECORD without a handle: a record before it names the same object 30.\n"},
     "foreign/list_modeler_data.py", "", nullptr},
    // A spline whose knots no repair fits its points (periodic, five knots
    // for four points of degree 3: ezdxf reads it) is kept as read, saved
    // unchanged and drawn through clamped uniform knots; with one point no
    // curve follows, and it is not drawn.
    {"SplineKnotsUnfitting", "foreign/spline_periodic_five_knots.dxf", nullptr,
     {"\nKept the SPLINE 30 at line 99 as read: it cannot be read: Invalid input; saved unchanged and drawn "
      "through knots made to fit its control points.\n"},
     "foreign/list_splines.py", "", checkKeptSplineDrawn},
    {"SplineOfOnePoint", "fuzz/spline_one_point.dxf", nullptr,
     {"\nKept the SPLINE 30 at line 99 as read: it cannot be read: Invalid input; saved unchanged, not drawn.\n"},
     "foreign/list_splines.py", "",
     [](OdDbDatabase* read) {
       OdDbEntityPtr spline = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
       OdGeExtents3d extents;
       EXPECT_EQ(spline->getGeomExtents(extents), eInvalidExtents);
     }},
};

void PrintTo(const LossCase& test, std::ostream* out) { *out << test.name; }

TEST_P(ReadingLossTest, OpensWithItsLineAndOurCopyHoldsWhatTheFileHeld) {
  const LossCase& test = GetParam();
  std::string file = kData + "/" + test.fixture;
  if (test.edit) {
    ASSERT_TRUE(zarnWriteFile(path("edited.dxf"), test.edit(zarnReadFile(file))));
    file = path("edited.dxf");
  }
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  const std::string said = joinedRepairs(read);
  for (const std::string& part : test.said)
    EXPECT_NE(said.find(part), std::string::npos) << part << " not in\n" << said;
  if (test.check)
    test.check(read);
  read->writeFile(wide(path("saved.dxf")));
  EXPECT_EQ(read->numOpenObjects(), 0);
  const std::string lister = kData + "/" + test.lister;
  const ScriptRun copy = runScript(lister, "'" + path("saved.dxf") + "'");
  EXPECT_EQ(copy.exitCode, 0) << copy.err;
  if (test.listed.empty()) {
    const ScriptRun original = runScript(lister, "'" + kData + "/" + test.fixture + "'");
    EXPECT_EQ(original.exitCode, 0) << original.err;
    EXPECT_FALSE(original.out.empty());
    EXPECT_EQ(copy.out, original.out);
  } else {
    EXPECT_EQ(copy.out, test.listed);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReadingLossTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return info.param.name; });

// The entities of a file's ENTITIES section by handle: type and how many
// points (group 10) each holds.
struct TextEntity {
  std::string type;
  int points = 0;
};
std::map<std::string, TextEntity> entitiesOfText(const std::string& text) {
  std::map<std::string, TextEntity> entities;
  std::istringstream lines(text.substr(text.find("\nENTITIES\n")));
  std::string code, value, type, handle;
  while (std::getline(lines, code) && std::getline(lines, value)) {
    const int number = std::atoi(code.c_str());
    if (number == 0 && value == "ENDSEC")
      break;
    if (number == 0) {
      type = value;
      handle.clear();
    } else if (number == 5 && handle.empty()) {
      handle = value;
      entities[handle].type = type;
    } else if (number == 10 && !handle.empty()) {
      ++entities[handle].points;
    }
  }
  return entities;
}

bool isCountOrFlag(int code) {
  return code == 66 || (code >= 70 && code <= 79) || (code >= 90 && code <= 99) || (code >= 280 && code <= 289);
}

class CountSweepTest : public DrawingFileTest {};

// Each count and flag of each entity of ezdxf's drawings (release 12 and
// 2018: every kind ezdxf writes) set to 0 alone: the file opens, and every
// entity of it is in our copy with its points (as many as the file gave,
// or our copy of the file as it is holds, where fewer: a multiline text
// gives its position once, not again in its columns' object), unless
// OPEN's line says it left it out.
TEST_F(CountSweepTest, EachCountOrFlagOfEachEntitySetTo0LosesNothingUntold) {
  int variants = 0;
  for (const char* fixture : {"foreign/ezdxf/ezdxf_r12.dxf", "foreign/ezdxf/ezdxf_r2018.dxf"}) {
    const std::string text = zarnReadFile(kData + "/" + fixture);
    oddbHostApplicationServices()->readFile(wide(kData + "/" + fixture))->writeFile(wide(path("copy.dxf")));
    const std::map<std::string, TextEntity> copy = entitiesOfText(zarnReadFile(path("copy.dxf")));
    const size_t section = text.find("\nENTITIES\n");
    const size_t sectionEnd = text.find("\n  0\nENDSEC\n", section);
    ASSERT_NE(sectionEnd, std::string::npos) << fixture;
    // The pairs of the section, by the offsets of their code lines.
    size_t at = section + 10;
    while (at < sectionEnd) {
      const size_t valueAt = text.find('\n', at) + 1;
      const size_t next = text.find('\n', valueAt) + 1;
      const int code = std::atoi(text.c_str() + at);
      const std::string value = text.substr(valueAt, next - 1 - valueAt);
      const size_t pair = at;
      at = next;
      if (!isCountOrFlag(code) || std::atoi(value.c_str()) == 0)
        continue;
      ++variants;
      const std::string variant = text.substr(0, valueAt) + "0" + text.substr(next - 1);
      const std::string what = std::string(fixture) + ", group " + std::to_string(code) + " at byte " +
                               std::to_string(pair) + " set to 0";
      ASSERT_TRUE(zarnWriteFile(path("variant.dxf"), variant));
      OdDbDatabasePtr read;
      try {
        read = oddbHostApplicationServices()->readFile(wide(path("variant.dxf")));
        read->writeFile(wide(path("saved.dxf")));
      } catch (const OdError& error) {
        ADD_FAILURE() << what << ": " << zarnToUtf8(error.description().str());
        continue;
      }
      const std::string said = joinedRepairs(read);
      const std::map<std::string, TextEntity> saved = entitiesOfText(zarnReadFile(path("saved.dxf")));
      for (const auto& [handle, entity] : entitiesOfText(variant)) {
        if (said.find("Dropped the " + entity.type + " " + handle + " ") != std::string::npos)
          continue;
        const auto found = saved.find(handle);
        if (found == saved.end()) {
          ADD_FAILURE() << what << ": the " << entity.type << " " << handle << " is lost\n" << said;
          continue;
        }
        const auto copied = copy.find(handle);
        const int points = copied == copy.end() ? entity.points : std::min(entity.points, copied->second.points);
        EXPECT_GE(found->second.points, points) << what << ": points of the " << entity.type << " " << handle;
      }
      EXPECT_EQ(read->numOpenObjects(), 0);
    }
  }
  EXPECT_GT(variants, 100);
}

}  // namespace
