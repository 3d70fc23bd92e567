// Hatches in a saved drawing: read back with every value, loops of edges
// and unmodelled groups written back as read, and read by ezdxf with their
// pattern, paths and pattern lines.
#include "DrawingFileTestSupport.h"

#include <drawing/DbHatch.h>
#include <drawing/GiWorldDraw.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

class HatchFileTest : public DrawingFileTest {
 protected:
  OdDbObjectId append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = model->appendOdDbEntity(entity);
    entity->close();
    return id;
  }
  // The drawing the ezdxf script writes to the file it is given (name.dxf), read; null when none.
  OdDbDatabasePtr ezdxfDrawing(const std::string& name, const std::string& script) {
    std::FILE* out = std::fopen(path(name + ".py").c_str(), "w");
    if (!out)
      return OdDbDatabasePtr();
    std::fputs(script.c_str(), out);
    std::fclose(out);
    if (runScript(path(name + ".py"), "'" + path(name + ".dxf") + "'").exitCode != 0)
      return OdDbDatabasePtr();
    return oddbHostApplicationServices()->readFile(wide(path(name + ".dxf")));
  }
  static std::vector<OdDbObjectId> hatchesOf(OdDbDatabase* database) {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      if (it->objectId().safeOpenObject()->isA() == OdDbHatch::desc())
        ids.push_back(it->objectId());
    }
    return ids;
  }
};

// A user-defined, doubled pattern at 30 degrees over a bulged outline with
// an island, raised, associative, outer style, with a seed point.
OdDbHatch* fullHatch() {
  OdDbHatch* hatch = new OdDbHatch;
  hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
  hatch->setPatternAngle(M_PI / 6);
  hatch->setPatternSpace(0.5);
  hatch->setPatternDouble(true);
  hatch->setElevation(2.5);
  hatch->setAssociative(true);
  hatch->setHatchStyle(OdDbHatch::kOuter);
  OdDbHatch::PatternLine first;
  first.angle = M_PI / 6;
  first.offset = OdGeVector2d(-0.25, 0.5);
  OdDbHatch::PatternLine second;
  second.angle = M_PI / 6 + M_PI / 2;
  second.base = OdGePoint2d(1, 0);
  second.offset = OdGeVector2d(-0.5, 0.25);
  second.dashes = {0.5, -0.25};
  hatch->setPatternLines({first, second});
  EXPECT_EQ(hatch->appendLoop(OdDbHatch::kExternal,
                              {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 3), OdGePoint2d(0, 3)},
                              {0, 0.5, 0, 0}),
            eOk);
  EXPECT_EQ(hatch->appendLoop(OdDbHatch::kDefault, {OdGePoint2d(1, 1), OdGePoint2d(2, 1), OdGePoint2d(2, 2)}, {}),
            eOk);
  hatch->setSeedPoints({OdGePoint2d(0.5, 0.5)});
  return hatch;
}

TEST_F(HatchFileTest, EzdxfReadsItsPatternPathsAndPatternLines) {
  append(fullHatch());
  db->writeFile(wide(path("hatch.dxf")));
  const ScriptRun read = runScript(ZARN_DXF_HATCHES, "'" + path("hatch.dxf") + "'");
  ASSERT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(read.out,
            "_USER 0 1 1 0 30 0.5 1 2.5 path 0,0,0 4,0,0.5 4,3,0 0,3,0 path 1,1,0 2,1,0 2,2,0 "
            "line 30 0,0 -0.25,0.5  line 120 1,0 -0.5,0.25 0.5,-0.25\n");
}

TEST_F(HatchFileTest, AHatchComesBackWithEveryValue) {
  const OdDbObjectId id = append(fullHatch());
  OdDbDatabasePtr read = reopen(db, "hatch.dxf");
  const std::vector<OdDbObjectId> hatches = hatchesOf(read);
  ASSERT_EQ(hatches.size(), 1u);
  OdDbHatchPtr original = id.safeOpenObject();
  OdDbHatchPtr copy = hatches[0].safeOpenObject();
  EXPECT_EQ(copy->patternName(), L"_USER");
  EXPECT_EQ(copy->patternType(), OdDbHatch::kUserDefined);
  EXPECT_NEAR(copy->patternAngle(), M_PI / 6, 1e-12);
  EXPECT_DOUBLE_EQ(copy->patternSpace(), 0.5);
  EXPECT_TRUE(copy->patternDouble());
  EXPECT_DOUBLE_EQ(copy->elevation(), 2.5);
  EXPECT_TRUE(copy->associative());
  EXPECT_EQ(copy->hatchStyle(), OdDbHatch::kOuter);
  EXPECT_FALSE(copy->isSolidFill());
  ASSERT_EQ(copy->numLoops(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(copy->loopAt(i).type, original->loopAt(i).type) << i;
    EXPECT_EQ(copy->loopAt(i).vertices, original->loopAt(i).vertices) << i;
    EXPECT_EQ(copy->loopAt(i).bulges, original->loopAt(i).bulges) << i;
  }
  ASSERT_EQ(copy->patternLines().size(), 2u);
  EXPECT_EQ(copy->patternLines()[1].dashes, original->patternLines()[1].dashes);
  EXPECT_EQ(copy->patternLines()[1].base, original->patternLines()[1].base);
  EXPECT_EQ(copy->seedPoints(), original->seedPoints());
  ASSERT_EQ(copy->hatchLines().size(), original->hatchLines().size());
  EXPECT_FALSE(copy->hatchLines().empty());
}

// A style or pattern type the hatch has none of makes no hatch with a value
// no code knows: it is kept as read, said so, and saved unchanged.
TEST_F(HatchFileTest, AHatchWithAStyleOrPatternTypeOutOfRangeIsKeptAsRead) {
  append(fullHatch());
  db->writeFile(wide(path("hatch.dxf")));
  const std::string good = zarnReadFile(path("hatch.dxf"));
  for (const std::string group : {"\n 75\n1\n", "\n 76\n0\n"}) {
    std::string bad = good;
    // The hatch's own data (viewport records have groups 75 and 76 too).
    const size_t at = bad.find(group, bad.rfind("\nAcDbHatch\n"));
    ASSERT_NE(at, std::string::npos) << group;
    bad.replace(at, group.size(), group.substr(0, 5) + "9\n");
    ASSERT_TRUE(zarnWriteFile(path("bad.dxf"), bad));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("bad.dxf")));
    EXPECT_TRUE(droppedLines(read).empty()) << group;
    const std::vector<std::string> kept = keptLines(read);
    ASSERT_EQ(kept.size(), 1u) << group;
    EXPECT_EQ(kept[0].rfind("Kept the HATCH ", 0), 0u) << kept[0];
    EXPECT_TRUE(hatchesOf(read).empty()) << group;
    read->writeFile(wide(path("saved.dxf")));
    const size_t hatch = bad.rfind("\nAcDbHatch\n");
    EXPECT_NE(zarnReadFile(path("saved.dxf")).find(bad.substr(hatch, bad.find("\n  0\n", hatch) - hatch)),
              std::string::npos)
        << group;
  }
}

// ezdxf's edge paths and gradient are not modelled: a second save writes
// them as the first read them.
TEST_F(HatchFileTest, EdgePathsAndGradientsAreWrittenBackAsRead) {
  const std::string script =
      "import ezdxf, sys\n"
      "doc = ezdxf.new('R2010')\n"
      "h = doc.modelspace().add_hatch(color=2)\n"
      "p = h.paths.add_edge_path()\n"
      "p.add_line((0, 0), (5, 0)); p.add_arc((5, 2), 2, -90, 90); p.add_line((5, 4), (0, 0))\n"
      "h.set_gradient((10, 20, 30), (200, 100, 0), rotation=45)\n"
      "doc.saveas(sys.argv[1])\n";
  std::FILE* out = std::fopen(path("write.py").c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fputs(script.c_str(), out);
  std::fclose(out);
  ASSERT_EQ(runScript(path("write.py"), "'" + path("edges.dxf") + "'").exitCode, 0);
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("edges.dxf")));
  ASSERT_EQ(hatchesOf(read).size(), 1u);
  read->writeFile(wide(path("saved.dxf")));
  const ScriptRun before = runScript(ZARN_DXF_HATCHES, "'" + path("edges.dxf") + "'");
  const ScriptRun after = runScript(ZARN_DXF_HATCHES, "'" + path("saved.dxf") + "'");
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.out, before.out);
  EXPECT_NE(after.out.find("edges 3"), std::string::npos) << after.out;
  const std::string saved = zarnReadFile(path("saved.dxf"));
  EXPECT_NE(saved.find("\n450\n1\n"), std::string::npos) << "the gradient groups are kept";
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A gradient fill as ezdxf writes it: its name, colours, angle and shift;
// a one-colour fill's second colour is its first tinted towards black (0)
// or white (1), itself at 0.5; a solid fill is no gradient.
TEST_F(HatchFileTest, AGradientFillReadsAsItsNameColoursAngleAndShift) {
  const std::string script =
      "import ezdxf, sys\n"
      "doc = ezdxf.new('R2010')\n"
      "msp = doc.modelspace()\n"
      "def hatch():\n"
      "    h = msp.add_hatch(color=3)\n"
      "    h.paths.add_polyline_path([(0, 0), (4, 0), (4, 3)])\n"
      "    return h\n"
      "hatch().set_gradient((10, 20, 30), (200, 100, 0), rotation=45, centered=1.0, name='CYLINDER')\n"
      "hatch().set_gradient((200, 100, 0), one_color=1, tint=0.0, name='SPHERICAL')\n"
      "hatch().set_gradient((200, 100, 0), one_color=1, tint=1.0)\n"
      "hatch().set_gradient((200, 100, 0), one_color=1, tint=0.5, name='INVCURVED')\n"
      "hatch().set_solid_fill(color=5)\n"
      "doc.saveas(sys.argv[1])\n";
  OdDbDatabasePtr read = ezdxfDrawing("gradients", script);
  ASSERT_FALSE(read.isNull());
  const std::vector<OdDbObjectId> ids = hatchesOf(read);
  ASSERT_EQ(ids.size(), 5u);
  const struct {
    const wchar_t* name;
    OdUInt32 first, second;
    double angle, shift;
  } cases[] = {{L"CYLINDER", 0x0A141E, 0xC86400, M_PI / 4, 1.0},
               {L"SPHERICAL", 0xC86400, 0x000000, 0.0, 0.0},
               {L"LINEAR", 0xC86400, 0xFFFFFF, 0.0, 0.0},
               {L"INVCURVED", 0xC86400, 0xC86400, 0.0, 0.0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    OdDbHatchPtr hatch = ids[i].safeOpenObject();
    OdDbHatch::GradientFill gradient;
    ASSERT_TRUE(hatch->gradientFill(gradient));
    EXPECT_EQ(gradient.name, OdString(cases[i].name));
    EXPECT_EQ(gradient.colors[0], cases[i].first) << std::hex << gradient.colors[0];
    EXPECT_EQ(gradient.colors[1], cases[i].second) << std::hex << gradient.colors[1];
    EXPECT_NEAR(gradient.angle, cases[i].angle, 1e-9);
    EXPECT_NEAR(gradient.shift, cases[i].shift, 1e-9);
  }
  OdDbHatchPtr solid = ids[4].safeOpenObject();
  OdDbHatch::GradientFill none;
  EXPECT_FALSE(solid->gradientFill(none));
  solid.release();
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Records the polygons a drawable draws, with the colour each is drawn in.
class PolygonRecorder : public OdGiWorldDraw, public OdGiWorldGeometry {
 public:
  explicit PolygonRecorder(double deviation) : m_deviation(deviation) {}
  OdGiWorldGeometry& geometry() const override { return const_cast<PolygonRecorder&>(*this); }
  OdGiSubEntityTraits& subEntityTraits() const override { return const_cast<ColourTraits&>(m_traits); }
  bool drawsPrimitives() const override { return true; }
  double deviation(const OdGePoint3d&) const override { return m_deviation; }
  void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdIntPtr) override {}
  void polygon(OdInt32 count, const OdGePoint3d* points) override {
    polygons.emplace_back(points, points + count);
    colours.push_back(m_traits.colour);
  }
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override {}
  void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double) override {}
  void draw(const OdGiDrawable*) override {}
  void drawableShape(const OdGiDrawable*) override {}
  void pushModelTransform(const OdGeMatrix3d&) override {}
  void popModelTransform() override {}

  // Inside by the even-odd rule (a band's figures are joined by ways there and back).
  bool covers(double x, double y) const { return coverings(x, y) > 0; }
  // How many polygons hold the point.
  int coverings(double x, double y) const {
    int count = 0;
    for (const std::vector<OdGePoint3d>& polygon : polygons) {
      bool inside = false;
      for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const OdGePoint3d& a = polygon[i];
        const OdGePoint3d& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
          inside = !inside;
      }
      count += inside;
    }
    return count;
  }

  std::vector<std::vector<OdGePoint3d>> polygons;
  std::vector<OdUInt32> colours;  // 0xRRGGBB of each polygon

 private:
  struct ColourTraits : OdGiSubEntityTraits {
    void setColor(const OdCmColor& color) override {
      colour = static_cast<OdUInt32>(color.red()) << 16 | static_cast<OdUInt32>(color.green()) << 8 | color.blue();
    }
    OdUInt32 colour = 0;
  };
  double m_deviation;
  ColourTraits m_traits;
};

// A round gradient's rings have no more sides than their border needs
// (a border within a quarter band of its circle shows no different), so
// a small ring is a polygon of few sides: every ring of 96 sides made a
// 40 mm spherical gradient near a megabyte of HP-GL. The rings still
// cover the whole fill, between the bands as round the hole.
TEST_F(HatchFileTest, ARoundGradientsRingsCoverItsFillWithFewSidesWhereTheyAreSmall) {
  const std::string script =
      "import ezdxf, sys\n"
      "doc = ezdxf.new('R2010')\n"
      "h = doc.modelspace().add_hatch()\n"
      "h.paths.add_polyline_path([(0, 0), (40, 0), (40, 40), (0, 40)])\n"
      "h.paths.add_polyline_path([(25, 25), (30, 25), (30, 30), (25, 30)])\n"
      "h.set_gradient((255, 0, 0), (0, 0, 255), name='SPHERICAL')\n"
      "doc.saveas(sys.argv[1])\n";
  OdDbDatabasePtr read = ezdxfDrawing("round", script);
  ASSERT_FALSE(read.isNull());
  const std::vector<OdDbObjectId> ids = hatchesOf(read);
  ASSERT_EQ(ids.size(), 1u);
  // A millimetre a unit on a plotter of 1016 dots an inch.
  PolygonRecorder recorder(0.25 * 25.4 / 1016);
  {
    OdDbHatchPtr hatch = ids[0].safeOpenObject();
    ASSERT_TRUE(hatch->worldDraw(&recorder));
  }
  EXPECT_EQ(recorder.polygons.size(), 64u) << "a band four steps of colour, as many as a pen plotter takes";
  size_t points = 0;
  for (const std::vector<OdGePoint3d>& polygon : recorder.polygons)
    points += polygon.size();
  EXPECT_LT(points, 25000u) << points << " points; rings of 96 sides each took over 40000";
  for (double x = 0.25; x < 40; x += 0.5)
    for (double y = 0.25; y < 40; y += 0.5) {
      const bool hole = x > 25 && x < 30 && y > 25 && y < 30;
      ASSERT_EQ(recorder.covers(x, y), !hole) << x << "," << y;
    }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Every kind of gradient over a square with a hole: each point of the
// fill lies in exactly one band, none in the hole. Bands once reached over
// their neighbours, so a half transparent gradient showed its paper twice
// along every edge on devices that mix figure by figure (DWF), and a red
// to blue gradient took 255 bands, every colour a plotter pen of its own:
// now no more than 64 colours, the first and last near the gradient's ends.
TEST_F(HatchFileTest, AGradientsBandsCoverItsFillOnceInNoMoreThan64Colours) {
  const std::string script =
      "import ezdxf, sys\n"
      "doc = ezdxf.new('R2010')\n"
      "for name in ('LINEAR', 'CYLINDER', 'INVCYLINDER', 'CURVED', 'SPHERICAL', 'HEMISPHERICAL'):\n"
      "    h = doc.modelspace().add_hatch()\n"
      "    h.paths.add_polyline_path([(0, 0), (40, 0), (40, 40), (0, 40)])\n"
      "    h.paths.add_polyline_path([(25, 25), (30, 25), (30, 30), (25, 30)])\n"
      "    h.set_gradient((255, 0, 0), (0, 0, 255), rotation=30, name=name)\n"
      "doc.saveas(sys.argv[1])\n";
  OdDbDatabasePtr read = ezdxfDrawing("kinds", script);
  ASSERT_FALSE(read.isNull());
  const std::vector<OdDbObjectId> ids = hatchesOf(read);
  ASSERT_EQ(ids.size(), 6u);
  for (const OdDbObjectId& id : ids) {
    PolygonRecorder recorder(0.25 * 25.4 / 1016);
    OdDbHatch::GradientFill gradient;
    {
      OdDbHatchPtr hatch = id.safeOpenObject();
      ASSERT_TRUE(hatch->gradientFill(gradient));
      ASSERT_TRUE(hatch->worldDraw(&recorder));
    }
    SCOPED_TRACE(zarnToUtf8(gradient.name.c_str()));
    std::vector<OdUInt32> distinct = recorder.colours;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_LE(distinct.size(), 64u);
    EXPECT_GE(distinct.size(), 16u) << "still a gradient";
    // Off the bands' edges by a little: points on a shared edge are either's.
    for (double x = 0.37; x < 40; x += 0.51)
      for (double y = 0.29; y < 40; y += 0.53) {
        const bool hole = x > 25 && x < 30 && y > 25 && y < 30;
        ASSERT_EQ(recorder.coverings(x, y), hole ? 0 : 1) << x << "," << y;
      }
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

}  // namespace
