// Picking entities by class at the command line, and the simple entity
// picked on a complex one: a copy, a solid's edge, a polyline's segment.
#include "RxSelectSetTestSupport.h"

#include <kitbase/utils/EntityPicking.h>

#include <host/CommandLine.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbVertex.h>
#include <drawing/DbViewport.h>

#include <memory>

namespace {

using Classes = OdArray<OdRxClass*>;

// For entities that belong to no database, such as the copies and segments made by the functions
// under test: the caller owns them and has to delete them. An entity in a database is closed, not
// deleted, and must not be put into a NewEntity.
struct EntityDeleter {
  void operator()(OdDbEntity* entity) const { delete entity; }
};
using NewEntity = std::unique_ptr<OdDbEntity, EntityDeleter>;

class Picking : public SelectionTest {
 protected:
  OdDbObjectId addCircle(const OdGePoint3d& centre, double radius) {
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* circle = new OdDbCircle(centre, OdGeVector3d::kZAxis, radius);
    const OdDbObjectId id = space->appendOdDbEntity(circle);
    circle->close();
    return id;
  }
  // A 2D polyline of the vertices (position and bulge).
  OdDbObjectId add2d(std::initializer_list<std::pair<OdGePoint3d, double>> vertices, bool closed,
                     const OdGeVector3d& normal = OdGeVector3d::kZAxis) {
    // The polyline goes into model space whatever space is current. Its vertices are in the
    // polyline's own coordinates, so with another normal than z they are not world points. The
    // smart pointers close the space, the polyline and its vertices on return, so that a test can
    // open the id at once.
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setNormal(normal);
    const OdDbObjectId id = space->appendOdDbEntity(polyline);
    for (const auto& [point, bulge] : vertices) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(point);
      vertex->setBulge(bulge);
      polyline->appendVertex(vertex);
    }
    if (closed)
      polyline->makeClosed();
    return id;
  }
  std::wstring transcript() const { return zarnCommandLine().text(); }
  size_t occurrences(const std::wstring& text) const {
    const std::wstring all = transcript();
    size_t count = 0;
    for (size_t at = all.find(text); at != std::wstring::npos; at = all.find(text, at + 1))
      ++count;
    return count;
  }

  static Classes lines() { return Classes{OdDbLine::desc()}; }
  static Classes arcs() { return Classes{OdDbArc::desc()}; }
};

TEST_F(Picking, ClassListsAdmitLinesArcsOrBoth) {
  const struct {
    const char* name;
    Classes classes;
    int kinds;
  } cases[] = {
      {"line and arc", Classes{OdDbLine::desc(), OdDbArc::desc()}, 3},
      {"arc then line", Classes{OdDbArc::desc(), OdDbLine::desc()}, 3},
      {"arc", arcs(), 2},
      {"curve, a base of both", Classes{OdDbCurve::desc()}, 1},
      {"circle", Classes{OdDbCircle::desc()}, 0},
      {"none", Classes{}, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // The result is a code: 3 for a list that names line and arc in either order, 2 for arc alone,
    // 0 if neither fits. The curve class gives 1 and not 3, although it is a base of both.
    EXPECT_EQ(jwutads::IsObjKindof(test.classes), test.kinds);
  }
}

TEST_F(Picking, KindsOfEntitiesByIdEntityAndClass) {
  const OdDbObjectId line = addLine(0);
  const OdDbObjectId erased = addLine(5);
  erase(erased);
  const struct {
    const char* name;
    OdDbObjectId id;
    Classes classes;
    bool kind;
  } cases[] = {
      {"an empty list takes any entity", line, Classes{}, true},
      {"its own class", line, lines(), true},
      {"a base class", line, Classes{OdDbCircle::desc(), OdDbCurve::desc()}, true},
      {"another class", line, arcs(), false},
      {"an erased entity", erased, Classes{}, false},
      {"no id", OdDbObjectId(), Classes{}, false},
      {"no entity", db->getBlockTableId(), Classes{}, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // An empty list places no demand on the class, but the id must still open as an entity: the
    // erased line, the null id and the block table fail even then. In IsObjKindof, by contrast, an
    // empty list gives 0.
    EXPECT_EQ(jwutads::isKindOfEntitys(test.id, test.classes), test.kind);
  }
  EXPECT_FALSE(jwutads::isKindOfEntitys(static_cast<const OdDbEntity*>(nullptr), Classes{}));
  EXPECT_FALSE(jwutads::isKindOfEntitys(static_cast<const OdRxClass*>(nullptr), Classes{}));
  EXPECT_TRUE(jwutads::isKindOfEntitys(OdDbArc::desc(), Classes{OdDbCurve::desc()}));
}

// Each prompt asks until it gets an entity of the classes; Enter, a miss
// and a cancel end the picking, keeping what was picked.
TEST_F(Picking, PicksOneEntityOfTheClassesForEachPrompt) {
  // The line runs from (0, 0) to (1, 1), so (0.5, 0.5) picks it; (21, 0) lies on the circle of
  // radius 1 about (20, 0).
  const OdDbObjectId line = addLine(0);
  addCircle({20, 0, 0}, 1);
  const wchar_t* prompts[] = {L"\nFirst line: ", L"\nSecond line: "};
  const struct {
    const char* name;
    const wchar_t* input;
    int status;
    size_t picked;
  } cases[] = {
      {"two lines after a circle", L"21,0\n0.5,0.5\n0.5,0.5\n", RTNORM, 2},
      {"Enter at the second", L"0.5,0.5\n\n", RTNONE, 1},
      {"a pick on nothing", L"50,50\n", RTERROR, 0},
      {"input ran out", L"0.5,0.5\n", RTCAN, 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    zarnCommandLine().clear();
    input(test.input);
    OdArray<OdDbObjectId> ids;
    OdArray<OdGePoint3d> points;
    // In the first case the circle is refused and the first prompt repeats; the two picks after it
    // then serve both prompts. The same line may be taken twice, so ids holds a duplicate. When
    // the picking ends early, its status comes back and the arrays keep what was there: one entity
    // for Enter at the second prompt.
    EXPECT_EQ(jwutads::pickEntitys(prompts, L"\nNot a line.", 2, lines(), ids, points), test.status);
    ASSERT_EQ(ids.length(), test.picked);
    ASSERT_EQ(points.length(), test.picked);
    for (const OdDbObjectId& id : ids)
      EXPECT_EQ(id, line);
    if (test.picked) {
      EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(0.5, 0.5, 0)));
    }
    const bool refused = transcript().find(L"Not a line.") != std::wstring::npos;
    EXPECT_EQ(refused, std::string(test.name) == "two lines after a circle");
  }
  OdArray<OdDbObjectId> ids;
  OdArray<OdGePoint3d> points;
  EXPECT_EQ(jwutads::pickEntitys(prompts, L"", 0, lines(), ids, points), RTNORM) << "nothing to pick";
}

TEST_F(Picking, NestedPicksGiveTheInnermostEntity) {
  const OdDbObjectId block = addBlock(L"Unit");
  const OdDbObjectId inner = addLine(0, block);
  const OdDbObjectId reference = addReference(block, OdGePoint3d(100, 50, 0));
  addCircle({20, 0, 0}, 1);

  wchar_t prompt[] = L"\nPick a line: ";
  wchar_t* prompts[] = {prompt};
  OdArray<OdDbObjectId> ids;
  OdArray<OdGePoint3d> points;
  // A miss and Enter ask again without a word; a circle is refused.
  input(L"50,50\n\n21,0\n100.5,50.5\n");
  EXPECT_EQ(jwutads::pickSubEntitys(prompts, L"\nNot a line.", 1, lines(), ids, points), RTNORM);
  EXPECT_EQ(ids, (OdArray<OdDbObjectId>{inner}));
  EXPECT_EQ(occurrences(L"Not a line."), 1u) << "only the circle is refused";
  EXPECT_EQ(jwutads::pickSubEntitys(prompts, L"", 1, lines(), ids, points), RTCAN) << "no input left";

  OdDbObjectId id;
  OdGePoint3d point;
  OdGeMatrix3d xform;
  resbuf* containers = nullptr;
  input(L"21,0\n100.5,50.5\n");
  ASSERT_EQ(jwutads::pickSubEntity(prompt, L"\nNot a line.", lines(), id, point, xform, containers), RTNORM);
  EXPECT_EQ(id, inner);
  // The matrix takes the block's coordinates to the world; the reference is neither turned nor
  // scaled, so it is the insertion point as a shift.
  EXPECT_TRUE(xform.isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(100, 50, 0))));
  ASSERT_NE(containers, nullptr);
  OdDbObjectId container;
  oddbGetObjectId(container, containers->resval.rlname);
  EXPECT_EQ(container, reference);
  odutRelRb(containers);

  const struct {
    const char* name;
    const wchar_t* input;
    int status;
  } ends[] = {{"Enter", L"\n", RTNONE}, {"a miss", L"50,50\n", RTERROR}, {"cancel", nullptr, RTCAN}};
  for (const auto& test : ends) {
    SCOPED_TRACE(test.name);
    if (test.input)
      input(test.input);
    // containers still holds the released address on the first pass, so the null expected below
    // has to be written by the failing call itself. Unlike pickSubEntitys, this function does not
    // ask again after a miss or Enter: each ends it with its own status.
    EXPECT_EQ(jwutads::pickSubEntity(prompt, L"", lines(), id, point, xform, containers), test.status);
    EXPECT_EQ(containers, nullptr);
  }
}

TEST_F(Picking, AnEntityOfTheClassesIsCopied) {
  const OdDbObjectId id = addLine(3);
  OdDbEntityPtr line = id.safeOpenObject();
  OdDbEntity* sub = nullptr;
  // An entity that already fits the list is cloned whole. The clone is the caller's, so it goes
  // into a NewEntity at once, before a failing check can return.
  ASSERT_EQ(jwutads::kvGetSubEntityByGsMark(line.get(), sub, 0, OdGePoint3d(3.5, 0.5, 0), lines()), RTNORM);
  NewEntity copy(sub);
  ASSERT_TRUE(copy->isKindOf(OdDbLine::desc()));
  EXPECT_TRUE(copy->objectId().isNull()) << "in no database";
  EXPECT_EQ(static_cast<OdDbLine*>(copy.get())->startPoint(), OdGePoint3d(3, 0, 0));
  // sub still points at the entity that copy owns. A refusal has to set it to null, so that nobody
  // takes the old pointer for a result.
  EXPECT_EQ(jwutads::kvGetSubEntityByGsMark(line.get(), sub, 0, OdGePoint3d(3.5, 0.5, 0), arcs()), RTREJ);
  EXPECT_EQ(sub, nullptr);
}

TEST_F(Picking, ASolidsEdgeUnderThePickIsANewCurve) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  // The box is centred on the origin and every edge is 10 long, so the length check holds without
  // knowing which edge number 1 is.
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  OdDbEntity* sub = nullptr;
  // Edge 1, drawn with marker 6.
  ASSERT_EQ(jwutads::kvGetSubEntityByGsMark(box.get(), sub, 6, OdGePoint3d(0, 0, 0), Classes{OdDbCurve::desc()}),
            RTNORM);
  NewEntity edge(sub);
  OdGePoint3d start, end;
  const auto* curve = static_cast<const OdDbCurve*>(edge.get());
  ASSERT_EQ(curve->getStartPoint(start), eOk);
  ASSERT_EQ(curve->getEndPoint(end), eOk);
  EXPECT_NEAR(start.distanceTo(end), 10.0, 1e-9);
  EXPECT_EQ(jwutads::kvGetSubEntityByGsMark(box.get(), sub, 6, OdGePoint3d(0, 0, 0), arcs()), RTREJ);
  EXPECT_EQ(sub, nullptr);
}

// The segment of a vertex polyline under the pick, as a new line or arc.
TEST_F(Picking, APolylinesSegmentBecomesALineOrAnArc) {
  // The last value of each vertex is the bulge of the segment that starts there: the tangent of a
  // quarter of the arc's angle. 0 is straight, 1 a half circle run counter-clockwise and -1 one
  // run clockwise. Closing adds the segment from (0, 10) back to (0, 0).
  const OdDbObjectId square = add2d({{{0, 0, 0}, 0}, {{10, 0, 0}, 0}, {{10, 10, 0}, 0}, {{0, 10, 0}, 0}}, true);
  // A half circle from (0,0) to (10,0) below the chord, then a line back.
  const OdDbObjectId bowl = add2d({{{0, 0, 0}, 1}, {{10, 0, 0}, 0}}, false);
  // Seen from below: the polyline's normal points down, so its own x axis
  // is the world's -x (the vertices are in its own coordinates).
  const OdDbObjectId turned = add2d({{{0, 0, 0}, 1}, {{-10, 0, 0}, 0}}, false, -OdGeVector3d::kZAxis);
  // A clockwise half circle above the chord.
  const OdDbObjectId clockwise = add2d({{{0, 0, 0}, -1}, {{10, 0, 0}, 0}}, false);
  // Built in a lambda so that the smart pointers close the polyline and the space before the cases
  // open them.
  const OdDbObjectId spatial = [&] {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    const OdDbObjectId id = space->appendOdDbEntity(polyline);
    for (const OdGePoint3d& point : {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 10), OdGePoint3d(0, 10, 10)}) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(point);
      polyline->appendVertex(vertex);
    }
    return id;
  }();
  const struct {
    const char* name;
    OdDbObjectId id;
    OdGePoint3d pick;
    Classes classes;
    const OdRxClass* kind;  // null: no entity
    OdGePoint3d start, end;
  } cases[] = {
      {"a line segment", square, {5, 0, 0}, lines(), OdDbLine::desc(), {0, 0, 0}, {10, 0, 0}},
      {"the closing segment", square, {0, 5, 0}, lines(), OdDbLine::desc(), {0, 10, 0}, {0, 0, 0}},
      {"a line where only arcs are wanted", square, {5, 0, 0}, arcs(), nullptr, {}, {}},
      {"an arc segment", bowl, {5, -5, 0}, arcs(), OdDbArc::desc(), {0, 0, 0}, {10, 0, 0}},
      {"an arc where only lines are wanted", bowl, {5, -5, 0}, lines(), nullptr, {}, {}},
      {"an arc of a polyline seen from below", turned, {5, 5, 0}, arcs(), OdDbArc::desc(), {0, 0, 0}, {10, 0, 0}},
      {"a clockwise arc segment", clockwise, {5, 5, 0}, arcs(), OdDbArc::desc(), {0, 0, 0}, {10, 0, 0}},
      {"a 3D polyline's segment", spatial, {0, 5, 10}, lines(), OdDbLine::desc(), {0, 0, 10}, {0, 10, 10}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbEntityPtr polyline = test.id.safeOpenObject();
    NewEntity made(jwutads::ConstructObj(polyline.get(), test.pick, test.classes));
    if (!test.kind) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(test.kind));
    OdGePoint3d start, end;
    const auto* curve = static_cast<const OdDbCurve*>(made.get());
    ASSERT_EQ(curve->getStartPoint(start), eOk);
    ASSERT_EQ(curve->getEndPoint(end), eOk);
    // An arc runs counter-clockwise about its normal: its ends may come
    // either way round.
    const bool forward = start.isEqualTo(test.start, 1e-9) && end.isEqualTo(test.end, 1e-9);
    const bool backward = start.isEqualTo(test.end, 1e-9) && end.isEqualTo(test.start, 1e-9);
    EXPECT_TRUE(forward || (test.kind == OdDbArc::desc() && backward))
        << start.x << "," << start.y << "," << start.z << " to " << end.x << "," << end.y << "," << end.z;
    if (test.kind == OdDbArc::desc()) {
      OdGePoint3d middle;
      // The ends alone cannot tell the half circle above the chord from the one below, as both
      // have (0, 0) and (10, 0). If the arc is on the right side, the point on it closest to the
      // pick is the pick itself.
      ASSERT_EQ(curve->getClosestPointTo(test.pick, middle), eOk);
      EXPECT_TRUE(middle.isEqualTo(test.pick, 1e-9)) << "the arc passes through the pick on the segment";
    }
  }

  // Through a pick on the polyline as the whole.
  OdDbEntityPtr polyline = square.safeOpenObject();
  OdDbEntity* sub = nullptr;
  EXPECT_EQ(jwutads::kvGetSubEntityByGsMark(polyline.get(), sub, 0, OdGePoint3d(10, 5, 0), lines()), RTNORM);
  NewEntity side(sub);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(static_cast<OdDbLine*>(side.get())->endPoint(), OdGePoint3d(10, 10, 0));
  EXPECT_EQ(jwutads::kvGetSubEntityByGsMark(polyline.get(), sub, 0, OdGePoint3d(10, 5, 0), arcs()), RTREJ);
}

TEST_F(Picking, ACoincidentSegmentIsAPointSizedLine) {
  const OdDbObjectId id = add2d({{{3, 4, 0}, 0}, {{3, 4, 0}, 0}, {{10, 4, 0}, 0}}, false);
  OdDbEntityPtr polyline = id.safeOpenObject();
  // The first two vertices coincide, and the pick is on that segment as well as at the start of
  // the next. The zero-length one is taken and comes back as a line although arcs were asked for;
  // the other segment, a straight line to (10, 4), would have been refused.
  NewEntity made(jwutads::ConstructObj(polyline.get(), OdGePoint3d(3, 4, 0), arcs()));
  ASSERT_NE(made, nullptr) << "the class list is not consulted";
  ASSERT_TRUE(made->isKindOf(OdDbLine::desc()));
  auto* line = static_cast<OdDbLine*>(made.get());
  EXPECT_EQ(line->startPoint(), OdGePoint3d(3, 4, 0));
  EXPECT_EQ(line->endPoint(), OdGePoint3d(3, 4, 0));
}

}  // namespace

namespace {

// The simple entity picked by a selection's first member, and the
// interactive pick around it.
class SubPathPicking : public Picking {
 protected:
  // sub is in no database and belongs to the fixture, so it is freed here, before the base class
  // takes down its own part. Deleting a null pointer does nothing.
  void TearDown() override {
    delete sub;
    Picking::TearDown();
  }
  static short pickAdd() {
    resbuf value{};
    EXPECT_EQ(kvedGetVar(L"PICKADD", &value), RTNORM);
    return value.resval.rint;
  }
  int pickInteractively(const Classes& classes, OdDbFullSubentPath* path = nullptr) {
    // kvSelSubPathEntity returns RTERROR if sub is not null on entry, so the result of an earlier
    // pick is freed and cleared first.
    delete sub;
    sub = nullptr;
    return jwutads::kvSelSubPathEntity(L"\nPick: ", classes, L"\nWrong kind.", L"Try again.", sub, pick, id, marker,
                                       throughViewport, scale, path, true);
  }

  OdDbEntity* sub = nullptr;
  OdGePoint3d pick;
  OdDbObjectId id;
  int marker = -1;
  // throughViewport and scale start at values that a pick outside a viewport has to overwrite,
  // with false and 1.
  bool throughViewport = true;
  double scale = 0;
};

TEST_F(SubPathPicking, AMembersSimpleEntityComesWithItsPath) {
  const OdDbObjectId line = addLine(0);
  const OdDbObjectId block = addBlock(L"Unit");
  addLine(0, block);
  addReference(block, OdGePoint3d(100, 50, 0));
  RxSelectSet set;
  ASSERT_EQ(set.pointSelect(OdGePoint3d(0.5, 0.5, 0)), RxSelectSet::kSelNormal);
  OdGeVector3d direction;
  OdArray<OdDbObjectId> path;
  // For an entity at the top level the path is the entity alone. The member is copied, so id names
  // the original in the drawing while sub is free to be changed or deleted.
  ASSERT_EQ(jwutads::kvSelSubPathEntity(set, lines(), id, sub, pick, direction, marker, &path), RTNORM);
  EXPECT_EQ(id, line);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->objectId().isNull()) << "a copy";
  EXPECT_TRUE(pick.isEqualTo(OdGePoint3d(0.5, 0.5, 0)));
  EXPECT_EQ(direction, OdGeVector3d::kZAxis);
  EXPECT_EQ(path, (OdArray<OdDbObjectId>{line}));
  delete sub;
  sub = nullptr;

  // A block reference picked whole has no nested pick to go by.
  ASSERT_EQ(set.pointSelect(OdGePoint3d(100.5, 50.5, 0)), RxSelectSet::kSelNormal);
  EXPECT_EQ(jwutads::kvSelSubPathEntity(set, lines(), id, sub, pick, direction, marker, nullptr), RTNONE);
  EXPECT_EQ(sub, nullptr);

  RxSelectSet empty;
  zarnCommandLine().clear();
  // An empty set has no first member to open, so it ends in RTERROR with a message, unlike the
  // RTNONE above, where there was a member but no nested pick.
  EXPECT_EQ(jwutads::kvSelSubPathEntity(empty, lines(), id, sub, pick, direction, marker, nullptr), RTERROR);
  EXPECT_NE(transcript().find(L"\n打开实体失败。"), std::wstring::npos);
}

// PICKADD is off while the user picks and as it was afterwards, whatever
// the way out.
// An entity inside a block is picked where the block shows it.
TEST_F(SubPathPicking, ANestedPickIsCopiedWhereItsBlockShowsIt) {
  const OdDbObjectId block = addBlock(L"Unit");
  const OdDbObjectId inner = addLine(0, block);
  const OdDbObjectId reference = addReference(block, OdGePoint3d(100, 50, 0));
  input(L"100.5,50.5\n");
  OdDbFullSubentPath path;
  ASSERT_EQ(pickInteractively(lines(), &path), RTNORM);
  EXPECT_EQ(id, inner);
  ASSERT_NE(sub, nullptr);
  auto* line = static_cast<OdDbLine*>(sub);
  // In its definition the line starts at (0, 0); the copy has the reference's shift applied, while
  // id still names the definition's entity.
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(100, 50, 0)));
  EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(101, 51, 0)));
  EXPECT_EQ(path.objectIds(), (OdArray<OdDbObjectId>{reference, inner})) << "outermost first";
}

TEST_F(SubPathPicking, TheInteractivePickRestoresPickadd) {
  const OdDbObjectId line = addLine(0);
  addCircle({20, 0, 0}, 1);
  const struct {
    const char* name;
    const wchar_t* input;  // null: the input runs out
    int status;
    size_t refusals;
  } cases[] = {
      {"a line after a circle", L"21,0\n0.5,0.5\n", RTNORM, 1},
      {"Enter", L"\n", RTNONE, 0},
      {"cancelled", nullptr, RTCAN, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    resbuf two{};
    two.restype = RTSHORT;
    // 2 is neither the off state in force during the pick nor a plain 1, so the check afterwards
    // proves that the old value came back.
    two.resval.rint = 2;
    ASSERT_EQ(kvedSetVar(L"PICKADD", &two), RTNORM);
    zarnCommandLine().clear();
    if (test.input)
      input(test.input);
    OdDbFullSubentPath path;
    EXPECT_EQ(pickInteractively(lines(), &path), test.status);
    EXPECT_EQ(pickAdd(), 2);
    EXPECT_EQ(occurrences(L"Wrong kind."), test.refusals);
    if (test.status == RTNORM) {
      EXPECT_EQ(id, line);
      ASSERT_NE(sub, nullptr);
      EXPECT_TRUE(sub->isKindOf(OdDbLine::desc()));
      EXPECT_FALSE(throughViewport);
      EXPECT_EQ(scale, 1.0);
      EXPECT_EQ(path.objectIds(), (OdArray<OdDbObjectId>{line}));
      EXPECT_EQ(path.subentId().type(), OdDb::kEdgeSubentType);
    }
  }
  OdDbEntity* given = new OdDbLine;
  sub = given;
  // Called directly, because pickInteractively would clear sub first. The line stays in sub for
  // TearDown to delete.
  EXPECT_EQ(jwutads::kvSelSubPathEntity(L"", lines(), L"", L"", sub, pick, id, marker, throughViewport, scale,
                                        nullptr, true),
            RTERROR)
      << "sub must come empty";
}

// In a layout's paper space a solid of model space is picked through a
// floating viewport: its edge and the pick come onto paper as the
// viewport shows them, and the path leads through the viewport.
TEST_F(SubPathPicking, APickInAViewportComesOntoPaperThroughIt) {
  OdDbObjectId floating;
  {
    OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    // The first viewport appended to a layout stands for the sheet itself, so it comes before the
    // floating one, which would otherwise be taken for it. 297 units of view in a height of 297
    // give it scale 1.
    OdDbViewportPtr overall = OdDbViewport::createObject();
    overall->setCenterPoint(OdGePoint3d(210, 148.5, 0));
    overall->setWidth(420);
    overall->setHeight(297);
    overall->setViewCenter(OdGePoint2d(210, 148.5));
    overall->setViewHeight(297);
    paper->appendOdDbEntity(overall);
    // 100 x 80 about (200, 150), two paper units per model unit, its
    // middle on model point (100, 50).
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(200, 150, 0));
    viewport->setWidth(100);
    viewport->setHeight(80);
    // In plan the middle of the view is target plus view centre: (100, 40) + (0, 10) = (100, 50).
    // With both parts non-zero, leaving out either one moves the edge away from the pick. The
    // scale is 80 / 40 = 2.
    viewport->setViewTarget(OdGePoint3d(100, 40, 0));
    viewport->setViewCenter(OdGePoint2d(0, 10));
    viewport->setViewHeight(40);
    floating = paper->appendOdDbEntity(viewport);
    viewport->setOn();
  }
  OdDbObjectId solid;
  {
    OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    ASSERT_EQ(box->createBox(10, 10, 10), eOk);
    box->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 50, 0)));
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    solid = model->appendOdDbEntity(box);
  }
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = 0;
  ASSERT_EQ(kvedSetVar(L"TILEMODE", &value), RTNORM);
  // CVPORT 1 is paper space itself, so the pick starts on the sheet and has to find the way
  // through the floating viewport.
  value.resval.rint = 1;
  ASSERT_EQ(kvedSetVar(L"CVPORT", &value), RTNORM);

  // The top edge of the box's right side, model x 105 at z 5, shows at
  // paper x 210; model y 51 at paper y 152.
  input(L"210,152\n");
  OdDbFullSubentPath path;
  ASSERT_EQ(pickInteractively(lines(), &path), RTNORM);
  EXPECT_EQ(id, solid);
  EXPECT_TRUE(throughViewport);
  // The size is the 2 paper units per model unit; the sign is negative for this pick through a
  // viewport, against 1 for a pick in paper space.
  EXPECT_DOUBLE_EQ(scale, -2.0);
  EXPECT_TRUE(pick.isEqualTo(OdGePoint3d(210, 152, 0), OdGeTol(1e-9)));
  ASSERT_NE(sub, nullptr);
  ASSERT_TRUE(sub->isKindOf(OdDbLine::desc()));
  auto* edge = static_cast<OdDbLine*>(sub);
  OdGePoint3d low = edge->startPoint(), high = edge->endPoint();
  // The direction of a solid's edge is not fixed, so the ends are put in order of y first.
  if (low.y > high.y)
    std::swap(low, high);
  // The whole edge is scaled by 2, depth included: y 45 gives 150 + (45 - 50) * 2 = 140, y 55
  // gives 160, and z 5 gives 10. The pick point stays on the paper at z 0.
  EXPECT_TRUE(low.isEqualTo(OdGePoint3d(210, 140, 10), OdGeTol(1e-9))) << low.x << "," << low.y << "," << low.z;
  EXPECT_TRUE(high.isEqualTo(OdGePoint3d(210, 160, 10), OdGeTol(1e-9))) << high.x << "," << high.y << "," << high.z;
  EXPECT_EQ(path.objectIds(), (OdArray<OdDbObjectId>{floating, solid})) << "through the viewport";
  EXPECT_EQ(path.subentId().type(), OdDb::kEdgeSubentType);
  EXPECT_EQ(db->numOpenObjects(), 0);
}

// A layout without viewports: what is picked there lies in its paper space.
TEST_F(SubPathPicking, APickInPaperSpaceGoesThroughNoViewport) {
  const OdDbObjectId line = addLine(0, db->getPaperSpaceId());
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = 0;
  ASSERT_EQ(kvedSetVar(L"TILEMODE", &value), RTNORM);
  value.resval.rint = 1;
  ASSERT_EQ(kvedSetVar(L"CVPORT", &value), RTNORM);
  input(L"0.5,0.5\n");
  OdDbFullSubentPath path;
  ASSERT_EQ(pickInteractively(lines(), &path), RTNORM);
  EXPECT_EQ(id, line);
  EXPECT_FALSE(throughViewport);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(path.objectIds(), (OdArray<OdDbObjectId>{line}));
}

}  // namespace
