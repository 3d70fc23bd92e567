/*
 * Asks for two diameters, then places a ring at each picked centre. The command stores the answers
 * in DONUTID and DONUTOD, puts the smaller one first and hands both to the jig. While the user
 * drags, the sampler fills m_cursor and update moves a preview of two circles there. Each accepted
 * point sets m_elevation, is converted to the UCS and goes to makeDonut, which appends a closed
 * polyline of two wide arcs to the current space. makeDonut reads m_elevation, so the loop must
 * set it first.
 */
#include <sculptor/transform/DonutCommand.h>
#include <sculptor/transform/ClassicEntityTexts.h>
#include <sculptor/frame/jigs/PakEntity.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/NumberTexts.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <win32/Format.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPolyline.h>
#include <drawing/GeAngle.h>

#include <cmath>

RX_DEFINE_COMMAND_DESC(CKvDonutCmd)

namespace {

using classictext::Text;

// Accept empty answers, 3D points and take no Z ortho: the drag's input.
constexpr int kDonutDragControls = 0x1082;

void donutUcsAxes(OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z) {
  OdGeMatrix3d ucs;
  kvedGetCurrentUCS(ucs);
  OdGePoint3d origin;
  ucs.getCoordSystem(origin, x, y, z);
  x.normalize();
  y.normalize();
  z.normalize();
}

OdGeVector3d donutNormal() {
  OdGeVector3d x, y, z;
  donutUcsAxes(x, y, z);
  return x.crossProduct(y).normal();
}

double donutReal(const wchar_t* name) {
  double value = 0.0;
  jwutads::getVar(name, value, true);
  return value;
}

// One diameter: the typed value, the variable's on an empty answer; any
// other status is returned and the value is left alone.
int askDiameter(const Text& text, int controls, double current, double& value) {
  wchar_t shown[256] = L"";
  jwutads::FormatReal(current, shown, 256);
  ResText format(text.id, text.builtIn);
  // Room for the longest loaded text plus the longest formatted number put into it.
  wchar_t prompt[ResText::kCapacity + 256];
  swprintf_s(prompt, sizeof prompt / sizeof prompt[0], format.load(), shown);
  kvedInitGet(controls, nullptr);
  double typed = 0.0;
  const int status = kvedGetDist(nullptr, prompt, &typed);
  if (status == RTNONE) value = current;
  else if (status == RTNORM) value = typed;
  return status;
}

// Polyline vertices are two-dimensional points in the plane given by the normal. The third
// coordinate is dropped here and reaches the polyline as its elevation instead.
OdGePoint2d donutVertex(const OdGePoint3d& ucsPoint, const OdGeVector3d& normal) {
  const double from[3] = {ucsPoint.x, ucsPoint.y, ucsPoint.z};
  const double axis[3] = {normal.x, normal.y, normal.z};
  double to[3] = {0, 0, 0};
  kvdbUcs2Ecs(from, to, axis, false);
  return OdGePoint2d(to[0], to[1]);
}

// Whether the ring, reaching that far round its centre, has coordinates a
// drawing can hold: past them its points would be infinite or no number.
bool donutWithinRange(const OdGePoint3d& centerUcs, double reach, double elevation, const OdGePoint2d& first,
                      const OdGePoint2d& second) {
  // Finite inputs can still overflow: a centre at x = 1e308 with a reach of 1e308 gives infinity
  // on one side, and the ring is refused.
  const double values[] = {centerUcs.x - reach, centerUcs.x + reach, centerUcs.y - reach, centerUcs.y + reach,
                           centerUcs.z, elevation, first.x, first.y, second.x, second.y};
  for (const double value : values)
    if (!std::isfinite(value)) return false;
  return true;
}

}  // namespace

KvEdJig::DragStatus CKvDonutJig::sampler() {
  setUserInputControls(UserInputControls(kDonutDragControls));
  return acquirePoint(m_cursor);
}

bool CKvDonutJig::update() {
  OdGeVector3d x, y, z;
  donutUcsAxes(x, y, z);
  OdGeMatrix3d system;
  system.setCoordSystem(m_cursor, x, y, z);
  // The product undoes the last placement and then applies the new one, since the circles already
  // stand where the previous call put them. From x = 3 to x = 5 they move by 2, not by 5.
  // m_placement must be updated with every move.
  if (m_preview) m_preview->transformBy(system * m_placement.inverse());
  m_placement = system;
  return true;
}

// Null except while runCenterLoop is running, because the preview is a local object there.
OdDbEntity* CKvDonutJig::entity() const { return m_preview; }

int CKvDonutJig::runCenterLoop(double innerDiameter, double outerDiameter) {
  const double thickness = donutReal(L"THICKNESS");
  // The circles belong to this method throughout; the preview only borrows them, so both ways out
  // delete them here.
  OdDbCircle* circles[2] = {new OdDbCircle, new OdDbCircle};
  circles[0]->setRadius(innerDiameter / 2);
  circles[1]->setRadius(outerDiameter / 2);
  OdArray<OdDbEntity*> pointers;
  for (OdDbCircle* circle : circles) {
    circle->setThickness(thickness);
    pointers.append(circle);
  }
  PakEntity preview;
  if (!preview.setDragEntityPointers(pointers)) {
    for (OdDbCircle* circle : circles) delete circle;
    return -3;
  }
  m_preview = &preview;
  // The new circles stand at the origin, so the placement starts again from identity, whatever an
  // earlier run left behind.
  m_placement = OdGeMatrix3d();
  ResText prompt(classictext::kDonutCenter.id, classictext::kDonutCenter.builtIn);
  setDispPrompt(L"%s", prompt.load());
  DragStatus status = drag();
  while (status == kNormal) {
    // Height of the picked point along the UCS normal, measured from the world origin: 7 for the
    // point (3, 4, 7) in the world UCS. Taken anew for each centre, as picks may differ in height.
    m_elevation = m_cursor.asVector().dotProduct(donutNormal());
    const double world[3] = {m_cursor.x, m_cursor.y, m_cursor.z};
    double ucs[3] = {0, 0, 0};
    kvdbWcs2Ucs(world, ucs, false);
    // The status is not used, so a ring that is refused does not end the loop and the next centre
    // is asked for.
    makeDonut(outerDiameter, innerDiameter, OdGePoint3d(ucs[0], ucs[1], ucs[2]));
    ResText again(classictext::kDonutCenter.id, classictext::kDonutCenter.builtIn);
    setDispPrompt(L"%s", again.load());
    status = drag();
  }
  // The preview has to let go of the circles before they are deleted, and m_preview is cleared
  // before the object it points to goes out of scope.
  preview.releaseDragEntities();
  m_preview = nullptr;
  for (OdDbCircle* circle : circles) delete circle;
  return status;
}

int CKvDonutJig::makeDonut(double outerDiameter, double innerDiameter, const OdGePoint3d& centerUcs) {
  // The polyline runs along the middle of the ring. For diameters 10 and 6 the width is 2 and the
  // radius 2.5 + 1.5 = 4, so the band reaches from 3 to 5.
  const double width = (outerDiameter - innerDiameter) / 2;
  // Quartered before they are added: two diameters near the largest number
  // add up past it.
  const double radius = outerDiameter / 4 + innerDiameter / 4;
  // A bulge is the tangent of a quarter of the arc's angle: 180 degrees gives tan 45 = 1, a half
  // circle. The second vertex's arc returns to the first once the polyline is closed.
  const double bulge = std::tan(kPi / 4);
  const OdGeVector3d normal = donutNormal();
  const OdGePoint2d first = donutVertex(centerUcs - OdGeVector3d(radius, 0, 0), normal);
  const OdGePoint2d second = donutVertex(centerUcs + OdGeVector3d(radius, 0, 0), normal);
  // Tested before anything is allocated or opened, so refusing needs no cleanup.
  if (!donutWithinRange(centerUcs, outerDiameter / 2, m_elevation, first, second)) {
    ResText refused(classictext::kDonutOutOfRange.id, classictext::kDonutOutOfRange.builtIn);
    kvutPrintf(L"%s", refused.load());
    return RTERROR;
  }
  OdDbPolyline* polyline = new OdDbPolyline;
  polyline->addVertexAt(0, first, bulge, width, width);
  polyline->addVertexAt(1, second, bulge, width, width);
  polyline->setNormal(normal);

  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  OdDbBlockTableRecord* space = nullptr;
  if (!database || oddbOpenObject(space, database->currentSpaceId(), OdDb::kForWrite) != eOk) {
    // Not yet in the drawing, so it is still owned here and must be freed.
    delete polyline;
    return RTERROR;
  }
  short plineType = 2;
  jwutads::getVar(L"PLINETYPE", plineType, true);
  const double thickness = donutReal(L"THICKNESS");
  OdDb2dPolyline* converted = nullptr;
  // If the conversion fails, the code goes on with the lightweight polyline below.
  if (plineType == 0 && polyline->convertTo(converted, false) == eOk && converted) {
    // The classic polyline takes the lightweight one's place before either
    // enters the drawing; it comes counted, and its last reference closes it.
    OdDb2dPolylinePtr classic(converted, kOdRxObjAttach);
    delete polyline;
    classic->makeClosed();
    classic->setDefaultStartWidth(width);
    classic->setDefaultEndWidth(width);
    classic->setDatabaseDefaults(database);
    classic->setLayer(database->getCLAYER(), true);
    classic->setElevation(m_elevation);
    classic->setThickness(thickness);
    space->appendOdDbEntity(classic);
    space->close();
    return RTNORM;
  }
  // The defaults come first because they would overwrite properties set before them.
  polyline->setDatabaseDefaults(database);
  polyline->setConstantWidth(width);
  polyline->setClosed(true);
  polyline->setLayer(database->getCLAYER(), true);
  polyline->setElevation(m_elevation);
  polyline->setThickness(thickness);
  space->appendOdDbEntity(polyline);
  space->close();
  // A raw pointer, so the appended polyline has to be closed by hand, unlike the classic one held
  // by a smart pointer.
  polyline->close();
  return RTNORM;
}

int CKvDonutCmd::execute() {
  const double storedInner = donutReal(L"DONUTID");
  const double storedOuter = donutReal(L"DONUTOD");
  double inner = 0.0, outer = 0.0;
  int status = askDiameter(classictext::kDonutInner, 4, storedInner, inner);
  if (status != RTNORM && status != RTNONE) return status;
  // Stored at once, so the new inner diameter is kept even when the outer prompt is cancelled.
  jwutads::setVar(L"DONUTID", inner, true);
  status = askDiameter(classictext::kDonutOuter, 6, storedOuter, outer);
  if (status != RTNORM && status != RTNONE) return status;
  // Answers of 10 and then 6 become inner 6 and outer 10; unswapped, the width would be -2.
  // DONUTID already holds 10 and has to be written again.
  if (outer < inner) {
    std::swap(inner, outer);
    jwutads::setVar(L"DONUTID", inner, true);
  }
  jwutads::setVar(L"DONUTOD", outer, true);
  CKvDonutJig jig;
  jig.runCenterLoop(inner, outer);
  return RTCAN;
}
