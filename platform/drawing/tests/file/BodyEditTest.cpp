// Another program's bodies move, turn, scale and mirror as a whole, read or
// kept unread, and are saved where they were moved; undo puts them back;
// a move no body keeps exactly is refused and changes nothing.
#include "DrawingFileTestSupport.h"

#include <drawing/DbBody.h>
#include <drawing/DbRegion.h>
#include <win32/Utf16.h>

#include <cmath>
#include <map>
#include <sstream>

namespace {

const double kPi = std::acos(-1.0);
// The box 10 x 6 x 4 with an edge rounded to radius 1 (write_acis_splines.py).
const double kRoundedBoxVolume = 240 - (1 - kPi / 4) * 4;
const double kRoundedBoxArea = 238 + 2.5 * kPi;

std::string fixture(const char* name) { return std::string(ZARN_DXF_FIXTURES "/foreign/ezdxf/") + name; }

// Each body of model space by its handle.
std::map<std::string, OdDbObjectId> bodiesOf(OdDbDatabase* database) {
  std::map<std::string, OdDbObjectId> bodies;
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    if (it->objectId().objectClass() == OdDbBody::desc())
      bodies[zarnToUtf8(it->objectId().getHandle().ascii().c_str())] = it->objectId();
  return bodies;
}

// The box about the corners of `box` moved by xform: what a box that is
// moved, turned by quarters, scaled or mirrored across an axis plane fills.
OdGeExtents3d movedBox(const OdGeExtents3d& box, const OdGeMatrix3d& xform) {
  OdGeExtents3d moved;
  for (int corner = 0; corner < 8; ++corner) {
    const OdGePoint3d point((corner & 1 ? box.maxPoint() : box.minPoint()).x,
                            (corner & 2 ? box.maxPoint() : box.minPoint()).y,
                            (corner & 4 ? box.maxPoint() : box.minPoint()).z);
    moved.addPoint(xform * point);
  }
  return moved;
}

std::string boxLine(const OdGeExtents3d& box) {
  char line[200];
  std::snprintf(line, sizeof line, "min %.6f %.6f %.6f max %.6f %.6f %.6f", box.minPoint().x, box.minPoint().y,
                box.minPoint().z, box.maxPoint().x, box.maxPoint().y, box.maxPoint().z);
  return line;
}

OdGeExtents3d box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

bool sameBox(const OdGeExtents3d& a, const OdGeExtents3d& b) {
  return a.minPoint().isEqualTo(b.minPoint(), OdGeTol(1e-6)) && a.maxPoint().isEqualTo(b.maxPoint(), OdGeTol(1e-6));
}

class BodyEditTest : public DrawingFileTest {};

struct Motion {
  const char* name;
  OdGeMatrix3d xform;
  double scale;
  bool readAgain;  // our reader checked on the saved file too
};

// The rounded box read from text (in ezdxf_acis_splines.dxf), the same box
// with a blend kept unread (2F), and the box placed by its own transform
// record (30), each moved four ways: the modeler's measures follow, ezdxf
// finds every body's corners where we moved it (the unread one's too), our
// reader finds them there on reading the saved file again, and undo puts
// each back with its data as it came.
TEST_F(BodyEditTest, AnotherProgramsBodiesMoveTurnScaleAndMirrorWhole) {
  const std::vector<Motion> motions = {
      {"move", OdGeMatrix3d::translation(OdGeVector3d(3, -4, 5)), 1, false},
      {"rotate", OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis, OdGePoint3d(1, 2, 0)), 1, false},
      {"scale", OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 1, 1)), 2.5, true},
      {"mirror", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis)), 1, true},
  };
  struct Held {
    const char* file;
    const char* handle;
    OdGeExtents3d box;
    bool read;  // drawn and measured, not kept unread
  };
  const std::vector<Held> held = {
      {"ezdxf_acis_splines.dxf", "30", box(0, 0, 0, 10, 6, 4), true},
      {"ezdxf_acis_blend_body.dxf", "2F", box(0, 0, 0, 10, 6, 4), false},
      {"ezdxf_acis_blend_body.dxf", "30", box(14, 0, 0, 20, 10, 4), true},
  };
  std::string saved;
  std::vector<std::string> expected;
  for (const char* file : {"ezdxf_acis_splines.dxf", "ezdxf_acis_blend_body.dxf"}) {
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(fixture(file)));
    const auto bodies = bodiesOf(read);
    for (const Motion& motion : motions) {
      SCOPED_TRACE(std::string(file) + " " + motion.name);
      read->startUndoRecord(L"MOVE");
      for (const Held& body : held) {
        if (std::string(body.file) != file)
          continue;
        ASSERT_EQ(bodies.count(body.handle), 1u) << body.handle;
        OdDbBodyPtr entity = bodies.at(body.handle).safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(entity->transformBy(motion.xform), eOk) << body.handle;
        const OdGeExtents3d moved = movedBox(body.box, motion.xform);
        OdGeExtents3d extents;
        double volume = 0.0;
        if (body.read) {
          ASSERT_EQ(entity->getGeomExtents(extents), eOk) << body.handle;
          EXPECT_TRUE(sameBox(extents, moved)) << body.handle << " " << boxLine(extents);
          ASSERT_EQ(entity->getVolume(volume), eOk) << body.handle;
          EXPECT_NEAR(volume, kRoundedBoxVolume * std::pow(motion.scale, 3), 1e-6 * volume) << body.handle;
        } else {
          EXPECT_EQ(entity->getGeomExtents(extents), eInvalidExtents) << body.handle;
        }
        expected.push_back(std::string(body.handle) + " " + boxLine(moved));
      }
      const std::string name = path(std::string(motion.name) + " " + file);
      read->writeFile(wide(name));
      saved += " '" + name + "'";
      OdDbDatabasePtr again =
          motion.readAgain ? oddbHostApplicationServices()->readFile(wide(name)) : OdDbDatabasePtr();
      const auto bodiesAgain = again.isNull() ? std::map<std::string, OdDbObjectId>() : bodiesOf(again);
      for (const Held& body : held) {
        OdGeExtents3d extents;
        if (std::string(body.file) == file && body.read && !again.isNull()) {
          ASSERT_EQ(OdDbBodyPtr(bodiesAgain.at(body.handle).safeOpenObject())->getGeomExtents(extents), eOk);
          EXPECT_TRUE(sameBox(extents, movedBox(body.box, motion.xform))) << body.handle << " read again";
        }
      }
      read->undo();
      for (const Held& body : held) {
        OdGeExtents3d extents;
        if (std::string(body.file) == file && body.read) {
          ASSERT_EQ(OdDbBodyPtr(bodies.at(body.handle).safeOpenObject())->getGeomExtents(extents), eOk);
          EXPECT_TRUE(sameBox(extents, body.box)) << body.handle << " after undo " << boxLine(extents);
        }
      }
    }
    EXPECT_EQ(read->numOpenObjects(), 0);
    // Undone, the data is as it came, byte for byte.
    read->writeFile(wide(path(std::string("undone ") + file)));
    const ScriptRun theirs = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + fixture(file) + "'");
    const ScriptRun ours =
        runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + path(std::string("undone ") + file) + "'");
    ASSERT_EQ(ours.exitCode, 0) << ours.err;
    const auto data = [](const std::string& listing) { return listing.substr(listing.find('\n')); };
    EXPECT_EQ(data(ours.out), data(theirs.out)) << file;
  }
  const ScriptRun corners = runScript(ZARN_DXF_FIXTURES "/foreign/list_body_corners.py", saved);
  ASSERT_EQ(corners.exitCode, 0) << corners.err;
  std::vector<std::string> found;
  std::istringstream lines(corners.out);
  for (std::string line; std::getline(lines, line);)
    if (line.size() < 4 || line.compare(line.size() - 4, 4, ".dxf") != 0)  // not a drawing's name
      found.push_back(line);
  EXPECT_EQ(found, expected) << corners.out;
}

// A move no placement keeps exactly (a stretch, a shear), or any move of
// binary data kept unread, is refused: the body, its measures and its
// copy's making are as before. The binary data that reads moves.
TEST_F(BodyEditTest, AMoveABodyCannotKeepExactlyIsRefused) {
  OdGeMatrix3d stretch = OdGeMatrix3d::scaling(2.0);
  stretch(0, 0) = 3.0;
  OdGeMatrix3d shear;
  shear(0, 1) = 0.5;
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(3, -4, 5));
  struct Case {
    const char* file;
    const char* handle;
    OdGeMatrix3d xform;
    OdResult result;
    OdGeExtents3d box;  // empty for data kept unread
    double volume;      // none where the faces do not close
  };
  const std::vector<Case> cases = {
      {"ezdxf_acis_splines.dxf", "30", stretch, eCannotScaleNonUniformly, box(0, 0, 0, 10, 6, 4), kRoundedBoxVolume},
      {"ezdxf_acis_blend_body.dxf", "2F", stretch, eCannotScaleNonUniformly, OdGeExtents3d(), 0},
      {"ezdxf_acis_blend_body.dxf", "30", shear, eCannotScaleNonUniformly, box(14, 0, 0, 20, 10, 4),
       kRoundedBoxVolume},
      {"ezdxf_r2013_acis_blend_body.dxf", "2F", move, eNotApplicable, OdGeExtents3d(), 0},
      // Binary data read moves, spline faces and all (our binary records
      // describe them), as the dome's cap does.
      {"ezdxf_r2013_acis_splines.dxf", "30", move, eOk, box(3, -4, 5, 13, 2, 9), kRoundedBoxVolume},
      {"ezdxf_r2013_acis_sheets.dxf", "", move, eOk, box(1, -6, 5, 5, -2, 7), 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.file) + " " + test.handle);
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(fixture(test.file)));
    const auto bodies = bodiesOf(read);
    ASSERT_TRUE(!*test.handle || bodies.count(test.handle) == 1u);
    {
      OdDbBodyPtr body = (*test.handle ? bodies.at(test.handle) : bodies.begin()->second).safeOpenObject(OdDb::kForWrite);
      OdDbEntityPtr copy;
      EXPECT_EQ(body->getTransformedCopy(test.xform, copy), test.result);
      EXPECT_EQ(copy.isNull(), test.result != eOk);
      EXPECT_EQ(body->transformBy(test.xform), test.result);
      OdGeExtents3d extents;
      if (test.box.isValidExtents()) {
        ASSERT_EQ(body->getGeomExtents(extents), eOk);
        EXPECT_TRUE(sameBox(extents, test.box)) << boxLine(extents);
        double volume = 0.0;
        EXPECT_EQ(body->getVolume(volume), test.volume > 0 ? eOk : eNotApplicable);
        EXPECT_NEAR(volume, test.volume, 1e-6 * test.volume);
      } else {
        EXPECT_TRUE(body->getGeomExtents(extents) != eOk);
      }
      if (!copy.isNull()) {
        ASSERT_EQ(copy->getGeomExtents(extents), eOk);
        EXPECT_TRUE(sameBox(extents, test.box)) << boxLine(extents);
      }
    }
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

// A body breaks into its faces, as a solid does: a region of each flat
// face, a body of each curved one, with the owner's layer, the areas adding
// up to the body's; faces that enclose nothing likewise; data kept unread
// cannot be broken up.
TEST_F(BodyEditTest, ABodyExplodesIntoRegionsAndBodiesOfItsFaces) {
  struct Case {
    const char* file;
    const char* handle;
    OdResult result;
    size_t regions, bodies;
    double area;
  };
  const std::vector<Case> cases = {
      {"ezdxf_acis_splines.dxf", "30", eOk, 6, 1, kRoundedBoxArea},
      {"ezdxf_acis_blend_body.dxf", "30", eOk, 6, 1, kRoundedBoxArea},
      // The dome's cap: half a sphere of radius 2.
      {"ezdxf_acis_sheets.dxf", "", eOk, 0, 1, 8 * kPi},
      {"ezdxf_acis_blend_body.dxf", "2F", eNotApplicable, 0, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.file) + " " + test.handle);
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(fixture(test.file)));
    const auto bodies = bodiesOf(read);
    ASSERT_FALSE(bodies.empty());
    const OdDbObjectId id = *test.handle ? bodies.at(test.handle) : bodies.begin()->second;
    OdRxObjectPtrArray pieces;
    {
      OdDbBodyPtr body = id.safeOpenObject(OdDb::kForWrite);
      body->setLayer(L"Defpoints");
      EXPECT_EQ(body->explode(pieces), test.result);
      double area = 0.0;
      if (test.result == eOk) {
        ASSERT_EQ(body->getArea(area), eOk);
        EXPECT_NEAR(area, test.area, 1e-6 * test.area);
      }
    }
    size_t regions = 0, made = 0;
    double area = 0.0;
    for (const OdRxObjectPtr& piece : pieces) {
      double pieceArea = 0.0;
      if (OdDbRegion* region = OdDbRegion::cast(piece.get())) {
        ++regions;
        EXPECT_EQ(region->getArea(pieceArea), eOk);
      } else if (OdDbBody* body = OdDbBody::cast(piece.get())) {
        ++made;
        EXPECT_EQ(body->getArea(pieceArea), eOk);
      } else {
        ADD_FAILURE() << piece->isA()->name().c_str();
      }
      EXPECT_TRUE(OdDbEntity::cast(piece.get())->objectId().isNull());
      EXPECT_EQ(zarnToUtf8(OdDbEntity::cast(piece.get())->layer().c_str()), "Defpoints");
      area += pieceArea;
    }
    EXPECT_EQ(regions, test.regions);
    EXPECT_EQ(made, test.bodies);
    EXPECT_NEAR(area, test.area, 1e-6 * std::max(1.0, test.area));
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

}  // namespace
