/*
 * Builds polygon regions, combines them through the Clipper library and cuts polylines to them.
 * Regions come in two forms: CZarnRgn holds Clipper paths, while HT_ClipRgn is a linked chain of
 * point arrays for callers; pathsOf and newLink convert between the two. Combining and hit testing
 * use the even-odd rule, so a hole is just one more polygon in the chain. HT_ClipLine splits each
 * segment where it meets an edge, tests the middle of each stretch, and adds the inside runs to a
 * pointer array.
 */
#include <plotbay/Regions.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// The link owns its array, which HT_DeleteRgn frees. An empty path gives a count of 0 and null
// points.
HT_ClipRgn* newLink(const Path& path) {
  HT_ClipRgn* link = new HT_ClipRgn;
  link->count = static_cast<int>(path.size());
  link->points = link->count ? new POINT[path.size()] : nullptr;
  for (size_t i = 0; i < path.size(); ++i)
    link->points[i] = POINT{static_cast<LONG>(path[i].X), static_cast<LONG>(path[i].Y)};
  return link;
}

Paths pathsOf(const HT_ClipRgn* region) {
  Paths paths;
  for (; region; region = region->next) {
    Path path;
    for (int i = 0; i < region->count; ++i) path.emplace_back(region->points[i].x, region->points[i].y);
    // Fewer than three points enclose no area, so such links play no part in combining.
    if (path.size() >= 3) paths.push_back(path);
  }
  return paths;
}

Path rectanglePath(LONG left, LONG top, LONG right, LONG bottom) {
  return Path{IntPoint(left, top), IntPoint(right, top), IntPoint(right, bottom), IntPoint(left, bottom)};
}

Paths combined(const Paths& a, const Paths& b, ClipperLib::ClipType type) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  clipper.AddPaths(b, ClipperLib::ptClip, true);
  Paths result;
  clipper.Execute(type, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  // Takes out vertices that lie almost on top of each other or on a straight line, so that
  // isRectangle can rely on counting four corners.
  ClipperLib::CleanPolygons(result);
  return result;
}

// Leaves the box untouched and answers false when there is no point at all. The first point sets
// all four sides, so the starting zeros never count as a coordinate.
bool boxOf(const Paths& paths, RECT* box) {
  bool any = false;
  ClipperLib::cInt left = 0, top = 0, right = 0, bottom = 0;
  for (const Path& path : paths)
    for (const IntPoint& p : path) {
      if (!any || p.X < left) left = p.X;
      if (!any || p.X > right) right = p.X;
      if (!any || p.Y < top) top = p.Y;
      if (!any || p.Y > bottom) bottom = p.Y;
      any = true;
    }
  if (any)
    *box = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
  return any;
}

// One polygon of four corners with horizontal and vertical edges.
bool isRectangle(const Paths& paths) {
  if (paths.size() != 1 || paths[0].size() != 4) return false;
  const Path& p = paths[0];
  for (size_t i = 0; i < 4; ++i) {
    const IntPoint& a = p[i];
    const IntPoint& b = p[(i + 1) % 4];
    if (a.X != b.X && a.Y != b.Y) return false;
  }
  return true;
}

// Replaces the chain after its head, keeping the head's address.
void replaceChain(HT_ClipRgn* region, const Paths& paths) {
  HT_DeleteRgn(region->next);
  delete[] region->points;
  region->points = nullptr;
  region->count = 0;
  region->next = nullptr;
  HT_ClipRgn* last = region;
  for (size_t i = 0; i < paths.size(); ++i) {
    HT_ClipRgn* link = newLink(paths[i]);
    // The head is the caller's own link, so the first path's array moves into it and the emptied
    // link is dropped. Without any path the head stays as an empty region.
    if (i == 0) {
      region->count = link->count;
      region->points = link->points;
      link->points = nullptr;
      delete link;
    } else {
      last->next = link;
      last = link;
    }
  }
}

// The even-odd rule over the chain, with points on an edge inside.
bool insideRegion(const HT_ClipRgn* region, double x, double y) {
  bool inside = false;
  for (; region; region = region->next) {
    const int n = region->count;
    // j trails i by one corner, so the first edge looked at is the closing one, from the last
    // point to the first.
    for (int i = 0, j = n - 1; i < n; j = i++) {
      const double xi = region->points[i].x, yi = region->points[i].y;
      const double xj = region->points[j].x, yj = region->points[j].y;
      // The cross product is zero anywhere on the line through the edge; the comparisons with both
      // ends narrow that to the edge itself.
      const double cross = (xj - xi) * (y - yi) - (yj - yi) * (x - xi);
      if (std::fabs(cross) < 1e-9 && x >= std::min(xi, xj) - 1e-9 && x <= std::max(xi, xj) + 1e-9 &&
          y >= std::min(yi, yj) - 1e-9 && y <= std::max(yi, yj) + 1e-9)
        return true;
      // Counts the edges to the right of the point. In a square from 0 to 10, the point (5, 5) has
      // the edge at 10 to its right and the one at 0 to its left: one toggle, so inside. Treating
      // the two ends unequally counts a shared corner once where the outline passes through, and
      // skips horizontal edges, which would divide by zero.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
  }
  return inside;
}

// A difference of two coordinates: in doubles, since across the whole
// range of a LONG it does not fit one.
double apart(LONG to, LONG from) { return static_cast<double>(to) - static_cast<double>(from); }

// Where the segment from a to b crosses the region's edges, as parameters in (0, 1).
void crossings(const HT_ClipRgn* region, const POINT& a, const POINT& b, std::vector<double>& at) {
  const double dx = apart(b.x, a.x), dy = apart(b.y, a.y);
  for (; region; region = region->next) {
    const int n = region->count;
    for (int i = 0, j = n - 1; i < n; j = i++) {
      const double ex = apart(region->points[i].x, region->points[j].x);
      const double ey = apart(region->points[i].y, region->points[j].y);
      const double denominator = dx * ey - dy * ex;
      if (denominator == 0) continue;  // parallel: the midpoints decide
      const double wx = apart(region->points[j].x, a.x), wy = apart(region->points[j].y, a.y);
      // t is the place along a to b, u the place along the edge. For (0, 0) to (20, 0) and an edge
      // from (10, -5) to (10, 5), the denominator is 200 and both come to 100 / 200 = 0.5.
      const double t = (wx * ey - wy * ex) / denominator;
      const double u = (wx * dy - wy * dx) / denominator;
      // The ends of the segment are left out because HT_ClipLine adds 0 and 1 itself. The ends of
      // the edge count, so a hit on a corner is not missed; it may be found twice.
      if (t > 0 && t < 1 && u >= 0 && u <= 1) at.push_back(t);
    }
  }
}

POINT pointAt(const POINT& a, const POINT& b, double t) {
  return POINT{static_cast<LONG>(std::llround(a.x + apart(b.x, a.x) * t)),
               static_cast<LONG>(std::llround(a.y + apart(b.y, a.y) * t))};
}

void addPiece(std::vector<POINT>& piece, I_HT_PointerArray* pieces, int& added, size_t fewest = 2) {
  if (piece.size() >= fewest) {
    // One block holds the count and the points right behind it, so HT_LinePiece must keep that
    // layout. It comes from HT_Malloc because HT_PointerArray releases its blocks with HT_Free.
    auto* block = static_cast<HT_LinePiece*>(HT_Malloc(sizeof(int) + piece.size() * sizeof(POINT)));
    block->count = static_cast<int>(piece.size());
    std::memcpy(block->points, piece.data(), piece.size() * sizeof(POINT));
    pieces->Add(block);
    ++added;
  }
  // Emptied even when too short to keep, so the next piece starts afresh. A run whose ends round
  // to the same point is dropped this way.
  piece.clear();
}

// Neighbouring stretches share an end point; skipping the repeat joins them into one polyline.
void extend(std::vector<POINT>& piece, const POINT& p) {
  if (piece.empty() || piece.back().x != p.x || piece.back().y != p.y) piece.push_back(p);
}

}  // namespace

// malloc may answer null for 0 bytes, so at least one is asked for and null means failure.
void* HT_Malloc(size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void HT_Free(void* block) { std::free(block); }

HT_PointerArray::~HT_PointerArray() { Clear(); }
void HT_PointerArray::Add(void* block) { blocks_.push_back(block); }
int HT_PointerArray::GetCount() const { return static_cast<int>(blocks_.size()); }
void* HT_PointerArray::GetData(int index) const {
  return index >= 0 && index < GetCount() ? blocks_[static_cast<size_t>(index)] : nullptr;
}
// The array owns its blocks: pointers taken from GetData are dead after this or after the
// destructor.
void HT_PointerArray::Clear() {
  for (void* block : blocks_) HT_Free(block);
  blocks_.clear();
}

HT_ClipRgn* HT_CreateRectRgnData(POINT topLeft, POINT bottomRight) {
  return newLink(rectanglePath(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
}

HT_ClipRgn* HT_CloneRgnData(const HT_ClipRgn* region) {
  HT_ClipRgn* head = nullptr;
  // tail points at the pointer to fill next, so the first link needs no case of its own. The
  // points are copied too, so the clone outlives its source.
  HT_ClipRgn** tail = &head;
  for (; region; region = region->next) {
    HT_ClipRgn* link = new HT_ClipRgn;
    link->count = region->count;
    link->points = region->count > 0 ? new POINT[static_cast<size_t>(region->count)] : nullptr;
    if (link->points) std::copy(region->points, region->points + region->count, link->points);
    *tail = link;
    tail = &link->next;
  }
  return head;
}

void HT_DeleteRgn(HT_ClipRgn* region) {
  while (region) {
    HT_ClipRgn* next = region->next;
    delete[] region->points;
    delete region;
    region = next;
  }
}

// The region becomes the intersection in either case. The rectangle changes, with the answer 1,
// just when the result is one upright rectangle: a region (0, 0)-(10, 10) and a rectangle (5,
// 5)-(20, 20) give (5, 5)-(10, 10). An empty or other shape answers 0.
int HT_StandardClipRgn(HT_ClipRgn* region, RECT* rectangle) {
  if (!region || !rectangle) return 0;
  const Paths area = combined(pathsOf(region),
                              Paths{rectanglePath(rectangle->left, rectangle->top, rectangle->right, rectangle->bottom)},
                              ClipperLib::ctIntersection);
  replaceChain(region, area);
  if (!isRectangle(area)) return 0;
  boxOf(area, rectangle);
  return 1;
}

int HT_GetRgnMinRect(const HT_ClipRgn* region, RECT* rectangle) {
  Paths points;
  for (; region; region = region->next) {
    Path path;
    // Built here rather than with pathsOf, so that links of one or two points count towards the
    // box.
    for (int i = 0; i < region->count; ++i) path.emplace_back(region->points[i].x, region->points[i].y);
    points.push_back(path);
  }
  RECT box{};
  if (!boxOf(points, &box)) return 0;
  if (rectangle) *rectangle = box;
  return 1;
}

// No points give an all-zero rectangle. The right and bottom sides are the largest coordinates
// themselves, not one past them.
void HT_GetPointsRect(const POINT* points, int count, RECT* rectangle) {
  if (!rectangle) return;
  *rectangle = RECT{};
  for (int i = 0; i < count; ++i) {
    const POINT& p = points[i];
    if (i == 0) {
      *rectangle = RECT{p.x, p.y, p.x, p.y};
      continue;
    }
    rectangle->left = std::min(rectangle->left, p.x);
    rectangle->top = std::min(rectangle->top, p.y);
    rectangle->right = std::max(rectangle->right, p.x);
    rectangle->bottom = std::max(rectangle->bottom, p.y);
  }
}

// Answers how many pieces were added. With a region (5, 0)-(15, 10), the line (0, 5) to (20, 5) is
// cut at 0.25 and 0.75; just the middle stretch is inside, giving the piece (5, 5) to (15, 5).
int HT_ClipLine(const HT_ClipRgn* region, const POINT* points, int count, I_HT_PointerArray* pieces) {
  if (!region || !points || !pieces || count < 1) return 0;
  int added = 0;
  if (count == 1) {
    if (!insideRegion(region, points[0].x, points[0].y)) return 0;
    std::vector<POINT> lone{points[0]};
    addPiece(lone, pieces, added, 1);
    return added;
  }
  std::vector<POINT> piece;
  for (int i = 0; i + 1 < count; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[i + 1];
    std::vector<double> at{0.0, 1.0};
    crossings(region, a, b, at);
    std::sort(at.begin(), at.end());
    // A corner reported by both of its edges would otherwise give a stretch of no length.
    at.erase(std::unique(at.begin(), at.end()), at.end());
    for (size_t k = 0; k + 1 < at.size(); ++k) {
      // No edge is crossed between two neighbouring cuts, so the middle speaks for the whole
      // stretch.
      const double middle = (at[k] + at[k + 1]) / 2;
      if (insideRegion(region, a.x + apart(b.x, a.x) * middle, a.y + apart(b.y, a.y) * middle)) {
        extend(piece, pointAt(a, b, at[k]));
        extend(piece, pointAt(a, b, at[k + 1]));
      } else {
        // An outside stretch ends the current piece; the piece otherwise runs on across the points
        // of the polyline.
        addPiece(piece, pieces, added);
      }
    }
  }
  // A line that ends inside still has its last piece open.
  addPiece(piece, pieces, added);
  return added;
}

struct CZarnRgn::Shape {
  Paths paths;
};

CZarnRgn::CZarnRgn() : shape_(new Shape) {}
CZarnRgn::~CZarnRgn() {
  HT_DeleteRgn(chain_);
  delete shape_;
}

void CZarnRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  // The corners may come in any order. The union with nothing brings the rectangle into the form
  // the other operations leave.
  shape_->paths = combined(Paths{rectanglePath(std::min(left, right), std::min(top, bottom), std::max(left, right),
                                               std::max(top, bottom))},
                           Paths{}, ClipperLib::ctUnion);
}

void CZarnRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  Path path;
  for (int i = 0; points && i < count; ++i) path.emplace_back(points[i].x, points[i].y);
  ClipperLib::Clipper clipper;
  clipper.AddPath(path, ClipperLib::ptSubject, true);
  shape_->paths.clear();
  // The fill mode matters where the outline crosses or overlaps itself. The union resolves this
  // once, so the stored paths can later be read by the even-odd rule.
  const auto fill = fillMode == WINDING ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
  clipper.Execute(ClipperLib::ctUnion, shape_->paths, fill, fill);
  ClipperLib::CleanPolygons(shape_->paths);
}

// Takes RGN_AND and RGN_XOR; another mode answers ERROR and leaves the region as it was. Either
// operand may be this region, since the result is complete before it is assigned.
int CZarnRgn::CombineRgn(const CZarnRgn& a, const CZarnRgn& b, int mode) {
  if (mode != RGN_AND && mode != RGN_XOR) return ERROR;
  shape_->paths = combined(a.shape_->paths, b.shape_->paths,
                           mode == RGN_AND ? ClipperLib::ctIntersection : ClipperLib::ctXor);
  RECT box;
  return GetRgnBox(&box);
}

int CZarnRgn::GetRgnBox(RECT* box) const {
  RECT found{};
  const bool any = boxOf(shape_->paths, &found);
  if (box) *box = found;
  if (!any) return NULLREGION;
  return isRectangle(shape_->paths) ? SIMPLEREGION : COMPLEXREGION;
}

// The chain still belongs to the region and is rebuilt here, so a pointer from an earlier call is
// dead afterwards. Use HT_CloneRgnData to keep one longer.
const HT_ClipRgn* CZarnRgn::GetClipRgnRef() {
  HT_DeleteRgn(chain_);
  chain_ = nullptr;
  HT_ClipRgn** tail = &chain_;
  for (const Path& path : shape_->paths) {
    *tail = newLink(path);
    tail = &(*tail)->next;
  }
  return chain_;
}

void HT_Region::AddPoints(const POINT* points, int count, int startsFigure, int) {
  // A figure may arrive in several calls: zero goes on with the last polygon, nonzero opens a new
  // one. The first call opens one in either case.
  if (startsFigure || polygons_.empty()) polygons_.emplace_back();
  if (points && count > 0) polygons_.back().insert(polygons_.back().end(), points, points + count);
}

void HT_Region::EndData() {
  polygons_.erase(std::remove_if(polygons_.begin(), polygons_.end(),
                                 [](const std::vector<POINT>& polygon) { return polygon.empty(); }),
                  polygons_.end());
}

BOOL HT_Region::IsHaveData() const {
  for (const auto& polygon : polygons_)
    if (!polygon.empty()) return TRUE;
  return FALSE;
}

void HT_Region::Clear() { polygons_.clear(); }
