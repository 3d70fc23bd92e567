// Solids exchanged with other programs: zarn on a script makes one of each
// kind of solid a user makes (primitives, a drilled boolean, a tapered
// extrusion, a revolution, a loft, a sweep along a helix, a fillet) and a
// region, and saves them as release 2010; the same objects copied into
// drawings of releases 2013 and 2018 are saved with binary records. In
// each file ezdxf loads every body (check_modeler_data.py): the records
// resolve, every face's loops close, flat solids enclose their closed-form
// volumes, curved faces lie on the surfaces of the closed forms. Opened
// again, every solid has its closed-form volume and area (the other
// program's cube its own, through its body's transform), and saved again
// the drawing is the same text.
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <testing/Python.h>
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbRegion.h>
#include <drawing/GeAngle.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {


// What one object of the script is, by closed form.
struct Made {
  const char* what;
  const char* type;
  int faces;
  double volume;  // a region's area
  double area;    // a solid's
  double tolerance;  // relative, where the modeler's geometry is fitted
  // Checks of the surfaces ezdxf read, one line each ("cone radius=3 ...").
  std::function<void(const std::vector<std::string>&)> surfaces;
};

// The value of "name=" in a line, as numbers (one, or three for x,y,z).
std::vector<double> valueOf(const std::string& line, const std::string& name) {
  const size_t at = line.find(" " + name + "=");
  std::vector<double> values;
  if (at == std::string::npos)
    return values;
  std::istringstream text(line.substr(at + name.size() + 2, line.find(' ', at + 1) - at - name.size() - 2));
  for (std::string part; std::getline(text, part, ',');)
    values.push_back(std::stod(part));
  return values;
}

// The surfaces of the kind among those read.
std::vector<std::string> ofKind(const std::vector<std::string>& surfaces, const std::string& kind) {
  std::vector<std::string> found;
  for (const std::string& line : surfaces)
    if (line.rfind(kind + " ", 0) == 0)
      found.push_back(line);
  return found;
}

void expectCount(const std::vector<std::string>& surfaces, const std::string& kind, size_t count) {
  EXPECT_EQ(ofKind(surfaces, kind).size(), count) << kind;
}

// A cylinder or cone about an axis along z through (x, y): its radius at
// the base ellipse, the sine of its half angle (the radius growing along
// the axis written), the normal outward.
void expectCone(const std::string& line, double x, double y, const std::vector<double>& radii, double sine) {
  SCOPED_TRACE(line);
  const std::vector<double> axis = valueOf(line, "axis"), centre = valueOf(line, "centre");
  ASSERT_EQ(axis.size(), 3u);
  ASSERT_EQ(centre.size(), 3u);
  EXPECT_NEAR(std::fabs(axis[2]), 1.0, 1e-9);
  EXPECT_NEAR(centre[0], x, 1e-9);
  EXPECT_NEAR(centre[1], y, 1e-9);
  const double radius = valueOf(line, "radius").at(0);
  EXPECT_TRUE(std::any_of(radii.begin(), radii.end(), [&](double r) { return std::fabs(radius - r) < 1e-9; }))
      << radius;
  EXPECT_NEAR(valueOf(line, "ratio").at(0), 1.0, 1e-12);
  // The sine's sign follows the axis written: along +z a cone that narrows
  // upward has a negative one.
  EXPECT_NEAR(valueOf(line, "sine").at(0) * (axis[2] > 0 ? 1 : -1), sine, 1e-9);
  EXPECT_GT(valueOf(line, "cosine").at(0), 0.0);
}

const std::vector<Made>& madeObjects() {
  static const std::vector<Made> made = [] {
    const double frustumSlant = std::sqrt(4.0 + 144.0), coneSlant = std::sqrt(9.0 + 144.0);
    const double taper = 10.0 * kPi / 180.0, top = 3.0 - 10.0 * std::tan(taper);
    const double helix = 3.0 * std::sqrt(std::pow(2 * kPi * 5.0, 2) + std::pow(10.0 / 3.0, 2));
    const double loftSlant = std::sqrt(4.0 + 36.0);
    std::vector<Made> list = {
        {"box", "3DSOLID", 6, 6000, 2200, 1e-9,
         [](const std::vector<std::string>& s) { expectCount(s, "plane", 6); }},
        {"wedge", "3DSOLID", 5, 3000, 1100 + 20 * std::sqrt(1000.0), 1e-9,
         [](const std::vector<std::string>& s) { expectCount(s, "plane", 5); }},
        {"cylinder", "3DSOLID", 3, 90 * kPi, 78 * kPi, 1e-9,
         [](const std::vector<std::string>& s) {
           expectCount(s, "plane", 2);
           ASSERT_EQ(ofKind(s, "cone").size(), 1u);
           expectCone(ofKind(s, "cone")[0], 50, 0, {3}, 0);
         }},
        {"frustum", "3DSOLID", 3, 52 * kPi, kPi * 4 * frustumSlant + 10 * kPi, 1e-9,
         [=](const std::vector<std::string>& s) {
           expectCount(s, "plane", 2);
           ASSERT_EQ(ofKind(s, "cone").size(), 1u);
           expectCone(ofKind(s, "cone")[0], 70, 0, {3, 1}, -2 / frustumSlant);
         }},
        {"cone", "3DSOLID", 2, 36 * kPi, kPi * 3 * coneSlant + 9 * kPi, 1e-9,
         [=](const std::vector<std::string>& s) {
           expectCount(s, "plane", 1);
           ASSERT_EQ(ofKind(s, "cone").size(), 1u);
           expectCone(ofKind(s, "cone")[0], 90, 0, {3}, -3 / coneSlant);
         }},
        {"sphere", "3DSOLID", 1, 500 * kPi / 3, 100 * kPi, 1e-9,
         [](const std::vector<std::string>& s) {
           ASSERT_EQ(ofKind(s, "sphere").size(), 1u);
           EXPECT_NEAR(valueOf(s[0], "radius").at(0), 5, 1e-9);
           EXPECT_NEAR(valueOf(s[0], "centre").at(0), 110, 1e-9);
         }},
        {"torus", "3DSOLID", 1, 80 * kPi * kPi, 80 * kPi * kPi, 1e-9,
         [](const std::vector<std::string>& s) {
           ASSERT_EQ(ofKind(s, "torus").size(), 1u);
           EXPECT_NEAR(valueOf(s[0], "major").at(0), 10, 1e-9);
           EXPECT_NEAR(valueOf(s[0], "minor").at(0), 2, 1e-9);
           EXPECT_NEAR(std::fabs(valueOf(s[0], "axis").at(2)), 1, 1e-9);
           EXPECT_NEAR(valueOf(s[0], "centre").at(0), 140, 1e-9);
         }},
        {"drilled plate", "3DSOLID", 7, 2000 - 45 * kPi, 1200 + 12 * kPi, 1e-9,
         [](const std::vector<std::string>& s) {
           expectCount(s, "plane", 6);
           ASSERT_EQ(ofKind(s, "cone").size(), 1u);
           expectCone(ofKind(s, "cone")[0], 10, 50, {3}, 0);
         }},
        {"tapered extrusion", "3DSOLID", 3, kPi * 10 / 3 * (9 + 3 * top + top * top),
         kPi * (3 + top) * 10 / std::cos(taper) + kPi * (9 + top * top), 1e-9,
         [=](const std::vector<std::string>& s) {
           expectCount(s, "plane", 2);
           ASSERT_EQ(ofKind(s, "cone").size(), 1u);
           expectCone(ofKind(s, "cone")[0], 40, 50, {3, top}, -std::sin(taper));
         }},
        {"revolution", "3DSOLID", 4, 72 * kPi, 96 * kPi, 1e-9,
         [](const std::vector<std::string>& s) {
           expectCount(s, "plane", 2);
           const std::vector<std::string> cones = ofKind(s, "cone");
           ASSERT_EQ(cones.size(), 2u);
           for (const std::string& cone : cones)
             EXPECT_NEAR(valueOf(cone, "sine").at(0), 0.0, 1e-12) << cone;
         }},
        {"loft", "3DSOLID", 3, 56 * kPi, 6 * kPi * loftSlant + 20 * kPi, 1e-6,
         [](const std::vector<std::string>& s) {
           expectCount(s, "plane", 2);
           EXPECT_EQ(ofKind(s, "spline").size() + ofKind(s, "cone").size(), 1u);
         }},
        {"sweep along a helix", "3DSOLID", 3, kPi * 0.25 * helix, kPi * helix + 2 * kPi * 0.25, 1e-4,
         [](const std::vector<std::string>& s) {
           expectCount(s, "plane", 2);
           ASSERT_EQ(ofKind(s, "spline").size(), 1u);
           EXPECT_EQ(ofKind(s, "spline")[0], "spline exactsur");
         }},
        {"filleted box", "3DSOLID", 7, 1000 - (1 - kPi / 4) * 4 * 10, 552 + 12 * kPi, 1e-9,
         [](const std::vector<std::string>& s) {
           expectCount(s, "plane", 6);
           ASSERT_EQ(ofKind(s, "cone").size(), 1u);
           EXPECT_NEAR(valueOf(ofKind(s, "cone")[0], "radius").at(0), 2, 1e-9);
         }},
        {"region", "REGION", 1, 9 * kPi, 0, 1e-9,
         [](const std::vector<std::string>& s) { expectCount(s, "plane", 1); }},
    };
    return list;
  }();
  return made;
}

// The script making them, in that order, spread apart.
const char kScript[] =
    "SETVAR DELOBJ 1\n"
    "SETVAR LOFTNORMALS 0\n"
    "BOX 0,0,0 10,20,30\n"
    "WEDGE 20,0,0 L 10 20 30\n"
    "CYLINDER 50,0,0 3 10\n"
    "CONE 70,0,0 3 T 1 12\n"
    "CONE 90,0,0 3 12\n"
    "SPHERE 110,0,0 5\n"
    "TORUS 140,0,0 10 2\n"
    "BOX 0,40,0 20,60,5\n"
    "CYLINDER 10,50,-1 3 7\n"
    "SUBTRACT 0,45\n\nL\n\n"
    "CIRCLE 40,50 3\n"
    "EXTRUDE L\n\nT 10 10\n"
    "PLINE 62,40 64,40 64,46 62,46 C\n"
    "REVOLVE L\n\n60,40 60,41\n\n"
    "CIRCLE 90,50 4\n"
    "CIRCLE 90,50,6 2\n"
    "LOFT 94,50\n92,50\n\n\n"
    "HELIX 130,50,0 5\n\n10\n"
    "CIRCLE 120,80 0.5\n"
    "SWEEP L\n\n135,50\n"
    "BOX 0,80,0 10,90,10\n"
    "FILLETEDGE R 2 5,80\n\n\n"
    "CIRCLE 40,80 3\n"
    "REGION L\n\n"
    "LIST ALL\n\n";

// The modeler entities of model space, in drawing order.
std::vector<OdDbObjectId> modelerEntities(OdDbDatabase* database) {
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->objectId().safeOpenObject();
    if (OdDb3dSolid::cast(entity.get()) || OdDbRegion::cast(entity.get()))
      ids.push_back(it->objectId());
  }
  return ids;
}

// The drawing of another program (a release 2013 or 2018 one holding a
// solid of binary records) with copies of ours' solids and region added.
void copyInto(OdDbDatabase* ours, const std::string& theirs, const std::string& saved) {
  OdDbDatabasePtr into = oddbHostApplicationServices()->readFile(OdString(zarnFromUtf8(theirs).c_str()));
  ASSERT_FALSE(into.isNull()) << theirs;
  OdDbBlockTableRecordPtr model = into->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (const OdDbObjectId& id : modelerEntities(ours)) {
    OdDbEntityPtr copy = OdDbEntity::cast(id.safeOpenObject()->clone().get());
    ASSERT_FALSE(copy.isNull());
    copy->setLayer(into->getLayerZeroId());
    model->appendOdDbEntity(copy);
  }
  model.release();
  into->writeFile(OdString(zarnFromUtf8(saved).c_str()));
}

struct Checked {
  std::string line;  // "TYPE HANDLE bodies=..."
  std::vector<std::string> surfaces;
};

// check_modeler_data.py's report of the drawing: the release, then each
// entity in drawing order.
std::vector<Checked> checked(const std::string& drawing, const std::string& dir, std::string& release) {
  const std::string command = ztesting::python3() + " '" ZARN_ACIS_CHECK "' '" + drawing + "' >'" + dir + "/checked' 2>'" +
                              dir + "/errors'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  std::istringstream lines(zarnReadFile(dir + "/checked"));
  std::vector<Checked> found;
  std::getline(lines, release);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  ", 0) == 0 && !found.empty())
      found.back().surfaces.push_back(line.substr(2));
    else
      found.push_back({line, {}});
  }
  return found;
}

// The file's text, the drawing's extents in its header and its binary
// records' section left out.
std::string withoutExtents(std::string text) {
  for (const char* variable : {"$EXTMIN\n", "$EXTMAX\n"}) {
    const size_t at = text.find(variable);
    if (at != std::string::npos)
      text.erase(at, text.find("\n  9\n", at) - at);
  }
  const size_t records = text.find("\n  2\nACDSDATA\n");
  if (records != std::string::npos)
    text.erase(records, text.find("\n  0\nENDSEC\n", records) - records);
  return text;
}

TEST(ModelerDataScript, OtherReadersLoadEverySolidAndZarnReadsItBack) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/ModelerDataScript";
  const std::string drawing = dir + "/made.dxf";
  const std::string out = runZarnScript("ModelerDataScript", std::string(kScript) + "SAVEAS " + drawing + "\n");
  const std::vector<Made>& made = madeObjects();
  EXPECT_EQ(countOf(out, "3DSOLID "), made.size() - 1) << out;
  EXPECT_EQ(countOf(out, "REGION "), 1u) << out;

  OdDbDatabasePtr ours = oddbHostApplicationServices()->readFile(OdString(zarnFromUtf8(drawing).c_str()));
  ASSERT_FALSE(ours.isNull());
  const std::string r2013 = dir + "/made 2013.dxf", r2018 = dir + "/made 2018.dxf";
  copyInto(ours, ZARN_EZDXF_FIXTURES "/ezdxf_r2013_placed_cube.dxf", r2013);
  copyInto(ours, ZARN_EZDXF_FIXTURES "/ezdxf_r2018_placed_cube.dxf", r2018);

  for (const auto& [file, expectedRelease] : std::vector<std::pair<std::string, std::string>>{
           {drawing, "AC1024"}, {r2013, "AC1027"}, {r2018, "AC1032"}}) {
    SCOPED_TRACE(file);
    std::string release;
    std::vector<Checked> read = checked(file, dir, release);
    EXPECT_EQ(release, expectedRelease);
    // Another program's cube leads the copies.
    if (expectedRelease != "AC1024") {
      ASSERT_FALSE(read.empty());
      EXPECT_NE(read[0].line.find(" volume=1000.000000000"), std::string::npos) << read[0].line;
      read.erase(read.begin());
    }
    ASSERT_EQ(read.size(), made.size()) << zarnReadFile(dir + "/checked");
    // The volumes ezdxf finds of the flat solids, which zarn must find too.
    std::map<size_t, double> ezdxfVolumes;
    for (size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(made[i].what);
      const std::string& line = read[i].line;
      EXPECT_EQ(line.rfind(std::string(made[i].type) + " ", 0), 0u) << line;
      EXPECT_NE(line.find(" bodies=1 faces=" + std::to_string(made[i].faces) + " loops=closed "), std::string::npos)
          << line;
      EXPECT_NE(line.find(made[i].type == std::string("REGION") ? " unpaired=1 " : " unpaired=0 "), std::string::npos)
          << line;
      const size_t volumeAt = line.find(" volume=");
      ASSERT_NE(volumeAt, std::string::npos) << line;
      const std::string volume = line.substr(volumeAt + 8);
      if (volume != "-") {
        ezdxfVolumes[i] = std::stod(volume);
        EXPECT_NEAR(ezdxfVolumes[i], made[i].volume, 1e-9 * made[i].volume) << line;
      }
      made[i].surfaces(read[i].surfaces);
    }

    // zarn opens the file: every solid and the region as closed form says.
    OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(OdString(zarnFromUtf8(file).c_str()));
    ASSERT_FALSE(again.isNull());
    EXPECT_TRUE(oddbFileNotices(again).empty()) << zarnToUtf8(oddbFileNotices(again)[0].str());
    std::vector<OdDbObjectId> ids = modelerEntities(again);
    if (expectedRelease != "AC1024") {
      // The other program's cube, read through its body's transform.
      ASSERT_FALSE(ids.empty());
      OdDb3dSolidPtr cube = ids.front().safeOpenObject();
      double volume = 0.0, moments[3], products[3], principal[3], radii[3];
      OdGePoint3d centroid;
      OdGeVector3d axes[3];
      OdGeExtents3d extents;
      ASSERT_EQ(cube->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), eOk);
      EXPECT_NEAR(volume, 1000.0, 1e-9 * 1000);
      EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(0, 0, 0), OdGeTol(1e-9)));
      EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(10, 10, 10), OdGeTol(1e-9)));
      ids.erase(ids.begin());
    }
    ASSERT_EQ(ids.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(made[i].what);
      OdDbEntityPtr entity = ids[i].safeOpenObject();
      const double tolerance = made[i].tolerance;
      if (OdDbRegion* region = OdDbRegion::cast(entity.get())) {
        double area = 0.0;
        ASSERT_EQ(region->getArea(area), eOk);
        EXPECT_NEAR(area, made[i].volume, tolerance * made[i].volume);
        continue;
      }
      OdDb3dSolid* solid = OdDb3dSolid::cast(entity.get());
      ASSERT_NE(solid, nullptr);
      double volume = 0.0, area = 0.0, moments[3], products[3], principal[3], radii[3];
      OdGePoint3d centroid;
      OdGeVector3d axes[3];
      OdGeExtents3d extents;
      ASSERT_EQ(solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), eOk);
      ASSERT_EQ(solid->getArea(area), eOk);
      EXPECT_NEAR(volume, made[i].volume, tolerance * made[i].volume);
      EXPECT_NEAR(area, made[i].area, tolerance * made[i].area);
      if (ezdxfVolumes.count(i)) {
        EXPECT_NEAR(volume, ezdxfVolumes[i], 1e-9 * volume) << "ezdxf and zarn read the same solid";
      }
    }
    EXPECT_EQ(again->numOpenObjects(), 0);
    // Saved again, the drawing gives the same text, every entity's modeler
    // data as it came; but for the drawing's extents, which the shapes
    // read may reach an ulp farther, and the binary records, made anew of
    // the shapes: the first file's of the copies made of ours, whose
    // kernel's text keeps an edge's range to 15 digits.
    again->writeFile(OdString(zarnFromUtf8(dir + "/again.dxf").c_str()));
    EXPECT_TRUE(withoutExtents(zarnReadFile(dir + "/again.dxf")) == withoutExtents(zarnReadFile(file)))
        << "a second save of the reopened drawing is the same text";
  }
  EXPECT_EQ(ours->numOpenObjects(), 0);
}

}  // namespace
