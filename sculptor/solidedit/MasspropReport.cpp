/*
 * Measures the selected regions or solids and turns their totals into report lines for the command
 * line or the file. compute opens each object, adds its properties to a totals struct and, where
 * moments are reported, keeps a CentralPart for it, from which the principal moments of several
 * objects are built. lines then puts the formatted totals into the texts of masspropstext, and
 * printLines or writeLines sends them out. The totals add up in members that are not cleared, so
 * report is to be called once and before write, which computes only when no compute has run.
 * Positions refer to the UCS current during compute.
 */
#include <sculptor/solidedit/MasspropReport.h>

#include <sculptor/solidedit/JacobiEigen.h>
#include <sculptor/solidedit/MasspropTexts.h>

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/TextScreen.h>

#include <mfc/StdioFile.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <win32/Format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>
#include <memory>

namespace mt = masspropstext;

namespace {

// A region of no more area than this is not measured.
constexpr double kSmallestArea = 1e-18;
// Totals this small give radii of 0.
constexpr double kSmallestTotal = 1e-18;
// Longer decimal texts switch to scientific form.
constexpr size_t kLongestDecimal = 16;
// Each line of the file is formatted into this many characters.
constexpr size_t kFileLine = 256;

std::wstring reportText(const mt::Text& entry) { return ResText(entry.id, entry.builtIn).load(); }

// Four texts are passed on whatever the pattern holds: one with two %s takes the first two and the
// rest stay unread.
std::wstring format(const std::wstring& pattern, const std::wstring& a = std::wstring(),
                    const std::wstring& b = std::wstring(), const std::wstring& c = std::wstring(),
                    const std::wstring& d = std::wstring()) {
  return zarnFormat(pattern.c_str(), a.c_str(), b.c_str(), c.c_str(), d.c_str());
}

struct Words {
  std::wstring length, area, volume, mass;
};

// Without unit words the four strings stay empty, so the same patterns serve both forms and the %s
// of the unit prints nothing.
Words wordsFor(bool unitWords) {
  if (!unitWords)
    return Words();
  return {reportText(mt::kLengthWord), reportText(mt::kAreaWord), reportText(mt::kVolumeWord), reportText(mt::kMassWord)};
}

// The current UCS (UCS to WCS) and its inverse.
void currentUcs(OdGeMatrix3d& ucs, OdGeMatrix3d& inverse) {
  // When the UCS cannot be read the identity takes its place, and the report is then in world
  // coordinates.
  if (kvedGetCurrentUCS(ucs) != eOk)
    ucs = OdGeMatrix3d::kIdentity;
  inverse = ucs.inverse();
}

// Grows the box low..high to take in min..max on the first n axes. The arrays need n elements: the
// plane totals hold two, so they pass 2 and z is left out. A box from 3 to 7 and an object from 5
// to 9 give 3 to 9.
void widen(double low[], double high[], const OdGePoint3d& min, const OdGePoint3d& max, int n) {
  const double lo[3] = {min.x, min.y, min.z};
  const double hi[3] = {max.x, max.y, max.z};
  for (int i = 0; i < n; ++i) {
    low[i] = std::min(low[i], lo[i]);
    high[i] = std::max(high[i], hi[i]);
  }
}

// An object's inertia about its own centroid, from its principal values
// (moments about the centroid's axes on the diagonal, negated products
// off it). Totals of several objects are built from these: the moments
// about the origin less the size times the centroid's squares lose every
// digit of objects far from the origin.
struct CentralPart {
  double size;  // area or volume
  double centroid[3];
  // Symmetric and in UCS axes; for a region the upper left 2 by 2 is filled and the rest stays 0.
  double tensor[3][3];
};

// Rebuilds the tensor as the sum of principal[k] times the outer product of axis k with itself,
// which holds when the rows of axes are unit vectors at right angles. Moments 2 and 8 about axes
// turned by 45 degrees give 2 * 0.5 + 8 * 0.5 = 5 in both diagonal places and 2 * 0.5 - 8 * 0.5 =
// -3 off the diagonal.
CentralPart centralPart(int n, double size, const double centroid[3], const double principal[3],
                        const double axes[3][3]) {
  // The empty braces zero the tensor, which the loops below add into.
  CentralPart part{size, {centroid[0], centroid[1], n == 3 ? centroid[2] : 0.0}, {}};
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        part.tensor[i][j] += principal[k] * axes[k][i] * axes[k][j];
  return part;
}

// The parts' tensors moved to the common centroid and summed.
void centralTotal(int n, const std::vector<CentralPart>& parts, const double centroid[3], double matrix[3][3]) {
  // All nine places are cleared even when n is 2, as the callers hand over an uninitialised
  // matrix.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      matrix[i][j] = 0.0;
  for (const CentralPart& part : parts) {
    double d[3] = {0.0, 0.0, 0.0}, squared = 0.0;
    for (int i = 0; i < n; ++i) {
      // The offset is taken from the centroid of all parts, so the caller must have finished the
      // centroid sums before this runs.
      d[i] = part.centroid[i] - centroid[i];
      squared += d[i] * d[i];
    }
    // The parallel axis theorem. Two regions of area 4 at x = 0 and x = 10 share the centroid x =
    // 5: each has squared = 25 and adds 4 * (25 - 25) = 0 to the moment about x and 4 * 25 = 100
    // to the one about y.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        matrix[i][j] += part.tensor[i][j] + part.size * ((i == j ? squared : 0.0) - d[i] * d[j]);
  }
}

}  // namespace

// ---- shared ----

std::vector<std::wstring> CKvMasspropBase::formatValues(const std::vector<double>& values) {
  short dimzin = 0;
  // DIMZIN is put back at the end only if it could be read here. It is changed for the pass
  // because the user's zero suppression would otherwise alter the digits of the report.
  const bool restore = jwutads::getVar(L"DIMZIN", dimzin, true) == RTNORM;
  jwutads::setVar(L"DIMZIN", static_cast<short>(0), true);
  std::vector<std::wstring> texts;
  for (double value : values) {
    wchar_t buffer[60] = {};
    // Mode 2 is decimal, mode 1 scientific, and -1 takes the drawing's precision. 12345678901.2345
    // has 16 characters and stays decimal; one more digit before the point makes 17, and the
    // second call overwrites the buffer. A failed first call ends there too.
    if (kvdbRToS(value, 2, -1, buffer) != RTNORM || std::wcslen(buffer) > kLongestDecimal)
      kvdbRToS(value, 1, -1, buffer);
    texts.emplace_back(buffer);
  }
  if (restore)
    jwutads::setVar(L"DIMZIN", dimzin, true);
  return texts;
}

// The question is put once, at the first line marked principal, so the lines before it are printed
// whatever the answer.
void CKvMasspropBase::printLines(const std::vector<Line>& lines) {
  bool asked = false;
  bool cancelled = false;
  for (const Line& line : lines) {
    if (line.principal && !asked) {
      asked = true;
      kvedTextScr();
      // Page mode is on just for the query and off again before the next line is printed.
      kvedSetPrintfPageMode(1);
      cancelled = kvedListCancelled() != 0;
      kvedSetPrintfPageMode(0);
    }
    if (line.principal && cancelled)
      continue;
    // Printed through %s so that a percent sign in the text is not taken for a placeholder.
    kvutPrintf(L"%s", line.text.c_str());
  }
}

// Takes no notice of the principal mark, and cuts each line to 256 - 1 = 255 characters.
void CKvMasspropBase::writeLines(CStdioFile& file, const std::vector<Line>& lines) {
  for (const Line& line : lines)
    file.WriteString(line.text.substr(0, kFileLine - 1).c_str());
}

// ---- regions ----

CKvRegionMassprop::CKvRegionMassprop(const OdArray<OdDbObjectId>& regions, const OdGePlane& referencePlane)
    : m_regions(regions), m_referencePlane(referencePlane) {
  // The boxes start inside out, low at the largest double and high at its negative, so the first
  // widen takes the object's own limits. Starting from 0 would pull the UCS origin into the box.
  for (int i = 0; i < 3; ++i) {
    m_general.low[i] = DBL_MAX;
    m_general.high[i] = -DBL_MAX;
  }
  for (int i = 0; i < 2; ++i) {
    m_plane.low[i] = DBL_MAX;
    m_plane.high[i] = -DBL_MAX;
  }
}

void CKvRegionMassprop::compute(int& failed) {
  failed = 0;
  // Set even when no region can be measured, so that write does not measure again.
  m_computed = true;
  OdGeMatrix3d ucs, inverse;
  currentUcs(ucs, inverse);
  const OdGePlane ucsPlane(OdGePoint3d(OdGePoint3d::kOrigin).transformBy(ucs),
                           OdGeVector3d(OdGeVector3d::kZAxis).transformBy(ucs).normal());
  // A reference plane parallel to the UCS plane but at another height is not coplanar and gets the
  // general block, which has area, perimeter, box and centroid but no moments.
  if (m_referencePlane.isCoplanarTo(ucsPlane, OdGeContext::gTol))
    computePlane(ucs, failed);
  else
    computeGeneral(ucs, failed);
}

// Hands the UCS origin and axes to getAreaProp, so the results come back in UCS coordinates and no
// transformed copy is needed.
void CKvRegionMassprop::computePlane(const OdGeMatrix3d& ucs, int& failed) {
  const OdGePoint3d origin = OdGePoint3d(OdGePoint3d::kOrigin).transformBy(ucs);
  const OdGeVector3d xAxis = OdGeVector3d(OdGeVector3d::kXAxis).transformBy(ucs).normal();
  const OdGeVector3d yAxis = OdGeVector3d(OdGeVector3d::kYAxis).transformBy(ucs).normal();
  PlaneTotals& t = m_plane;
  int measured = 0;
  std::vector<CentralPart> parts;
  for (const OdDbObjectId& id : m_regions) {
    OdDbRegion* region = nullptr;
    if (oddbOpenObject(region, id, OdDb::kForRead) != eOk)
      continue;
    double perimeter = 0, area = 0, moments[2], product = 0, principal[2], radii[2];
    OdGePoint2d centroid, low, high;
    OdGeVector2d directions[2];
    const OdResult status = region->getAreaProp(origin, xAxis, yAxis, perimeter, area, centroid, moments, product,
                                                principal, directions, radii, low, high);
    region->close();
    // Written as a negation so that a NaN area is refused as well. The area being positive also
    // keeps the divisions below from dividing by 0.
    if (status != eOk || !(area > kSmallestArea)) {
      ++failed;
      continue;
    }
    // A running mean weighted by area; both lines must come before t.area grows. Area 4 at x = 0
    // followed by area 12 at x = 8 gives (0 * 4 + 8 * 12) / 16 = 6.
    t.centroid[0] = (t.centroid[0] * t.area + centroid.x * area) / (t.area + area);
    t.centroid[1] = (t.centroid[1] * t.area + centroid.y * area) / (t.area + area);
    t.area += area;
    t.perimeter += perimeter;
    // Moments about the same UCS axes can simply be added. Principal moments belong to each
    // region's own centroid and cannot, which is why the parts are collected.
    t.moments[0] += moments[0];
    t.moments[1] += moments[1];
    t.product += product;
    widen(t.low, t.high, OdGePoint3d(low.x, low.y, 0), OdGePoint3d(high.x, high.y, 0), 2);
    const double at[3] = {centroid.x, centroid.y, 0.0};
    const double directionRows[3][3] = {{directions[0].x, directions[0].y, 0.0},
                                        {directions[1].x, directions[1].y, 0.0},
                                        {0.0, 0.0, 0.0}};
    const double principalValues[3] = {principal[0], principal[1], 0.0};
    parts.push_back(centralPart(2, area, at, principalValues, directionRows));
    // A single region keeps the modeler's own principal values, directions and radii; with a
    // second one they are replaced after the loop.
    if (++measured == 1) {
      for (int i = 0; i < 2; ++i) {
        t.principal[i] = principal[i];
        t.directions[i] = directions[i];
        t.radii[i] = radii[i];
      }
    }
  }
  // m_blocks keeps no bit for this block, by which report and lines know that there is nothing to
  // show.
  if (measured == 0)
    return;
  if (measured > 1) {
    const double a = t.area;
    const double centre[3] = {t.centroid[0], t.centroid[1], 0.0};
    double matrix[3][3];
    centralTotal(2, parts, centre, matrix);
    double vectors[3][3];
    // Works in place: afterwards the principal moments are read from the diagonal of matrix and
    // their directions from the columns of vectors.
    jacobiEigen(2, matrix, vectors);
    alignEqualEigenvectors(2, matrix, vectors);
    const int small = matrix[0][0] <= matrix[1][1] ? 0 : 1;
    const int large = 1 - small;
    t.principal[0] = matrix[small][small];
    t.principal[1] = matrix[large][large];
    t.directions[0] = OdGeVector2d(vectors[0][small], vectors[1][small]);
    t.directions[1] = OdGeVector2d(vectors[0][large], vectors[1][large]);
    // The sign of an eigenvector is arbitrary, so the first direction is made to point towards
    // positive x. The second is turned with it, which keeps the handedness of the pair.
    if (t.directions[0].x < 0) {
      t.directions[0] = -t.directions[0];
      t.directions[1] = -t.directions[1];
    }
    // These are radii about the UCS axes, hence the summed moments and not the principal ones: a
    // moment of 2500 over an area of 100 gives 5.
    t.radii[0] = a > kSmallestTotal ? std::sqrt(t.moments[0] / a) : 0.0;
    t.radii[1] = a > kSmallestTotal ? std::sqrt(t.moments[1] / a) : 0.0;
  }
  m_blocks |= kPlane;
}

void CKvRegionMassprop::computeGeneral(const OdGeMatrix3d& ucs, int& failed) {
  const OdGeMatrix3d inverse = ucs.inverse();
  OdGePoint3d origin;
  OdGeVector3d u, v;
  m_referencePlane.getCoordSystem(origin, u, v);
  const OdGeVector3d normal = m_referencePlane.normal();
  u.normalize();
  // Rebuilt from the normal so that u and v are unit vectors at right angles; the world centroid
  // put together from them after the loop depends on that.
  v = normal.crossProduct(u).normal();
  GeneralTotals& t = m_general;
  double centroid2d[2] = {0, 0};
  int measured = 0;
  for (const OdDbObjectId& id : m_regions) {
    OdDbRegion* region = nullptr;
    if (oddbOpenObject(region, id, OdDb::kForRead) != eOk)
      continue;
    OdDbEntity* copied = nullptr;
    // The box comes from a copy moved into the UCS, as the region's own extents follow the world
    // axes. The copy does not belong to the drawing, so the unique_ptr deletes it.
    region->getTransformedCopy(inverse, copied);
    std::unique_ptr<OdDbEntity> copy(copied);
    double perimeter = 0, area = 0, moments[2], product = 0, principal[2], radii[2];
    OdGePoint2d centroid, low, high;
    OdGeVector2d directions[2];
    const OdResult status = region->getAreaProp(origin, u, v, perimeter, area, centroid, moments, product,
                                                principal, directions, radii, low, high);
    region->close();
    if (status != eOk || !(area > kSmallestArea)) {
      ++failed;
      continue;
    }
    centroid2d[0] = (centroid2d[0] * t.area + centroid.x * area) / (t.area + area);
    centroid2d[1] = (centroid2d[1] * t.area + centroid.y * area) / (t.area + area);
    t.area += area;
    t.perimeter += perimeter;
    OdGeExtents3d extents;
    if (copy && copy->getGeomExtents(extents) == eOk)
      widen(t.low, t.high, extents.minPoint(), extents.maxPoint(), 3);
    ++measured;
  }
  if (measured == 0)
    return;
  // The mean was taken in the coordinates of the reference plane. It is rebuilt as a world point
  // and then converted, so that the centroid is in the same UCS as the box.
  const OdGePoint3d world = origin + u * centroid2d[0] + v * centroid2d[1];
  const double from[3] = {world.x, world.y, world.z};
  double to[3] = {world.x, world.y, world.z};
  kvdbWcs2Ucs(from, to, false);
  for (int i = 0; i < 3; ++i)
    t.centroid[i] = to[i];
  m_blocks |= kGeneral;
}

std::vector<CKvMasspropBase::Line> CKvRegionMassprop::lines(bool unitWords) const {
  const Words w = wordsFor(unitWords);
  std::vector<Line> out;
  if (m_blocks & kGeneral) {
    const GeneralTotals& t = m_general;
    // The order of this list fixes the indexes below: low is s[2] to s[4], high s[5] to s[7], the
    // centroid s[8] to s[10]. A value put in between shifts all that follow.
    const std::vector<std::wstring> s =
        formatValues({t.area, t.perimeter, t.low[0], t.low[1], t.low[2], t.high[0], t.high[1], t.high[2],
                      t.centroid[0], t.centroid[1], t.centroid[2], 0});
    out.push_back({reportText(mt::kRegionHead)});
    out.push_back({format(reportText(mt::kArea), s[0], w.area)});
    out.push_back({format(reportText(mt::kPerimeter), s[1], w.length)});
    out.push_back({format(reportText(mt::kBoxX), s[2], s[5], w.length)});
    out.push_back({format(mt::kBoxY, s[3], s[6], w.length)});
    out.push_back({format(mt::kBoxZ, s[4], s[7], w.length)});
    out.push_back({format(reportText(mt::kCentroidX), s[8], w.length)});
    out.push_back({format(mt::kY3, s[9], w.length, L"")});
    out.push_back({format(mt::kZ3, s[10], w.length, L"")});
    out.push_back({mt::kLineEnd});
  }
  if (m_blocks & kPlane) {
    const PlaneTotals& t = m_plane;
    // The box has two axes here, so X pairs s[2] with s[4] and Y pairs s[3] with s[5]; the indexes
    // of the general block do not carry over.
    const std::vector<std::wstring> s = formatValues(
        {t.area, t.perimeter, t.low[0], t.low[1], t.high[0], t.high[1], t.centroid[0], t.centroid[1],
         t.moments[0], t.moments[1], t.product, t.radii[0], t.radii[1], t.principal[0], t.principal[1],
         t.directions[0].x, t.directions[0].y, t.directions[1].x, t.directions[1].y, 0});
    out.push_back({reportText(mt::kRegionHead)});
    out.push_back({format(reportText(mt::kArea), s[0], w.area)});
    out.push_back({format(reportText(mt::kPerimeter), s[1], w.length)});
    out.push_back({format(reportText(mt::kBoxX), s[2], s[4], w.length)});
    out.push_back({format(mt::kBoxY, s[3], s[5], w.length)});
    out.push_back({format(reportText(mt::kCentroidX), s[6], w.length)});
    out.push_back({format(mt::kY3, s[7], w.length, L"")});
    // A region's moments and products are lengths to the fourth power, hence the area word twice;
    // those of solids pair mass with area.
    out.push_back({format(reportText(mt::kMomentsX), s[8], w.area, w.area)});
    out.push_back({format(mt::kY3, s[9], w.area, w.area)});
    out.push_back({format(reportText(mt::kProductsXY), s[10], w.area, w.area)});
    out.push_back({format(reportText(mt::kRadiiX), s[11], w.length)});
    out.push_back({format(mt::kY3, s[12], w.length, L"")});
    out.push_back({reportText(unitWords ? mt::kRegionPrincipalWithWords : mt::kRegionPrincipal), true});
    out.push_back({format(reportText(mt::kRegionI), s[13], s[15], s[16]), true});
    out.push_back({format(reportText(mt::kRegionJ), s[14], s[17], s[18]), true});
  }
  return out;
}

int CKvRegionMassprop::report(bool unitWords, int& failed) {
  compute(failed);
  // failed is already set at this point, so the caller has the count even though no failure line
  // is printed.
  if (m_blocks == 0)
    return RTNONE;
  printLines(lines(unitWords));
  if (failed > 0)
    kvutPrintf(reportText(mt::kRegionFailures).c_str(), failed);
  return 0;
}

// After a report the stored totals are used again, so the file shows the printed figures even if
// the UCS has changed since. Another compute would add the regions to the totals a second time.
void CKvRegionMassprop::write(CStdioFile& file, bool unitWords) {
  if (!m_computed) {
    int failed = 0;
    compute(failed);
  }
  writeLines(file, lines(unitWords));
}

// ---- solids ----

CKvSolidMassprop::CKvSolidMassprop(const OdArray<OdDbObjectId>& solids) : m_solids(solids) {
  for (int i = 0; i < 3; ++i) {
    m_totals.low[i] = DBL_MAX;
    m_totals.high[i] = -DBL_MAX;
  }
}

void CKvSolidMassprop::compute(int& failed) {
  failed = 0;
  m_computed = true;
  OdGeMatrix3d ucs, inverse;
  currentUcs(ucs, inverse);
  Totals& t = m_totals;
  int measured = 0;
  std::vector<CentralPart> parts;
  for (const OdDbObjectId& id : m_solids) {
    OdDb3dSolid* solid = nullptr;
    if (oddbOpenObject(solid, id, OdDb::kForRead) != eOk)
      continue;
    OdDbEntity* copied = nullptr;
    // getMassProp takes no axes, unlike getAreaProp, so the solid is measured on a copy moved into
    // the UCS. The original can be closed at once, as the rest of the pass reads the copy.
    solid->getTransformedCopy(inverse, copied);
    solid->close();
    std::unique_ptr<OdDbEntity> copy(copied);
    // Points into copy, which stays the owner until the end of the pass; null when there is no
    // copy or it is no solid.
    const OdDb3dSolid* inUcs = copy ? OdDb3dSolid::cast(copy.get()).get() : nullptr;
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    OdGePoint3d centroid;
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    if (!inUcs ||
        inUcs->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) != eOk) {
      ++failed;
      continue;
    }
    const double c[3] = {centroid.x, centroid.y, centroid.z};
    // t.volume must still be the sum without this solid here, or the weights of the mean would be
    // wrong; it grows after the loop.
    for (int i = 0; i < 3; ++i) {
      t.centroid[i] = (t.centroid[i] * t.volume + c[i] * volume) / (t.volume + volume);
      t.moments[i] += moments[i];
      t.products[i] += products[i];
    }
    t.volume += volume;
    widen(t.low, t.high, extents.minPoint(), extents.maxPoint(), 3);
    const double axisRows[3][3] = {{axes[0].x, axes[0].y, axes[0].z},
                                   {axes[1].x, axes[1].y, axes[1].z},
                                   {axes[2].x, axes[2].y, axes[2].z}};
    parts.push_back(centralPart(3, volume, c, principal, axisRows));
    if (++measured == 1) {
      for (int i = 0; i < 3; ++i) {
        t.principal[i] = principal[i];
        t.axes[i] = axes[i];
        t.radii[i] = radii[i];
      }
    }
  }
  if (measured == 0)
    return;
  // As for regions, several solids need their principal moments from the tensor about the common
  // centroid, while the radii follow from the summed moments about the UCS axes.
  if (measured > 1) {
    const double v = t.volume;
    double matrix[3][3];
    centralTotal(3, parts, t.centroid, matrix);
    double vectors[3][3];
    jacobiEigen(3, matrix, vectors);
    alignEqualEigenvectors(3, matrix, vectors);
    // The order is the one the solver leaves, not sorted by size as for regions; moment i goes
    // with column i of vectors.
    for (int i = 0; i < 3; ++i) {
      t.principal[i] = matrix[i][i];
      t.axes[i] = OdGeVector3d(vectors[0][i], vectors[1][i], vectors[2][i]);
      t.radii[i] = v > kSmallestTotal ? std::sqrt(t.moments[i] / v) : 0.0;
    }
    if (t.axes[0].x < 0) {
      for (OdGeVector3d& axis : t.axes)
        axis = -axis;
    }
  }
  // Unlike m_computed, this tells that at least one solid was measured; report and lines go by it.
  m_block = true;
}

std::vector<CKvMasspropBase::Line> CKvSolidMassprop::lines(bool unitWords) const {
  std::vector<Line> out;
  if (!m_block)
    return out;
  const Words w = wordsFor(unitWords);
  const Totals& t = m_totals;
  const std::vector<std::wstring> s = formatValues(
      {t.volume,       t.low[0],       t.low[1],       t.low[2],       t.high[0],      t.high[1],      t.high[2],
       t.centroid[0],  t.centroid[1],  t.centroid[2],  t.moments[0],   t.moments[1],   t.moments[2],   t.products[0],
       t.products[1],  t.products[2],  t.radii[0],     t.radii[1],     t.radii[2],     t.principal[0], t.principal[1],
       t.principal[2], t.axes[0].x,    t.axes[0].y,    t.axes[0].z,    t.axes[1].x,    t.axes[1].y,    t.axes[1].z,
       t.axes[2].x,    t.axes[2].y,    t.axes[2].z,    0});
  out.push_back({reportText(mt::kSolidHead)});
  // Mass and volume print the same number, as for a density of 1; the label and the unit word
  // differ.
  out.push_back({format(reportText(mt::kMass), s[0], w.mass)});
  out.push_back({format(reportText(mt::kVolume), s[0], w.volume)});
  out.push_back({format(reportText(mt::kBoxX), s[1], s[4], w.length)});
  out.push_back({format(mt::kBoxY, s[2], s[5], w.length)});
  out.push_back({format(mt::kBoxZ, s[3], s[6], w.length)});
  out.push_back({format(reportText(mt::kCentroidX), s[7], w.length)});
  out.push_back({format(mt::kY3, s[8], w.length, L"")});
  out.push_back({format(mt::kZ3, s[9], w.length, L"")});
  out.push_back({format(reportText(mt::kMomentsX), s[10], w.mass, w.area)});
  out.push_back({format(mt::kY3, s[11], w.mass, w.area)});
  out.push_back({format(mt::kZ3, s[12], w.mass, w.area)});
  out.push_back({format(reportText(mt::kProductsXY), s[13], w.mass, w.area)});
  out.push_back({format(mt::kProductsYZ, s[14], w.mass, w.area)});
  out.push_back({format(mt::kProductsZX, s[15], w.mass, w.area)});
  out.push_back({format(reportText(mt::kRadiiX), s[16], w.length)});
  out.push_back({format(mt::kY3, s[17], w.length, L"")});
  out.push_back({format(mt::kZ3, s[18], w.length, L"")});
  out.push_back({reportText(unitWords ? mt::kSolidPrincipalWithWords : mt::kSolidPrincipal), true});
  out.push_back({format(reportText(mt::kSolidI), s[19], s[22], s[23], s[24]), true});
  out.push_back({format(reportText(mt::kSolidJ), s[20], s[25], s[26], s[27]), true});
  out.push_back({format(reportText(mt::kSolidK), s[21], s[28], s[29], s[30]), true});
  return out;
}

int CKvSolidMassprop::report(bool unitWords, int& failed) {
  compute(failed);
  if (!m_block)
    return RTNONE;
  printLines(lines(unitWords));
  if (failed > 0)
    kvutPrintf(reportText(mt::kSolidFailures).c_str(), failed);
  return 0;
}

// As with regions, totals left by report are reused, and the failure count of a fresh compute is
// dropped here.
void CKvSolidMassprop::write(CStdioFile& file, bool unitWords) {
  if (!m_computed) {
    int failed = 0;
    compute(failed);
  }
  writeLines(file, lines(unitWords));
}
