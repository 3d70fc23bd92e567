/*
 * Draws drawables as one-pixel GDI lines in a window, through views that act as cameras. A device
 * clears its window and asks its views to draw in turn; each view sets up a drawing context with
 * its world-to-pixel matrix, and the drawables call back into that context with their geometry,
 * which is broken down into edges. Camera changes only alter the view's fields and mark it
 * invalid, so an update must follow for them to show. Views and devices point at each other, and
 * both sides clear those links when destroyed.
 */
#include <host/GsManager.h>

#include <drawing/GiWorldDraw.h>

#include <mfc/WinUser.h>
#include <win32/Gdi.h>

#include <algorithm>
#include <cmath>

namespace {

// Draws what a drawable gives as edges in the device's pixels, one GDI pen
// per colour the traits set. It serves as the geometry of both contexts.
class EdgeGeometry : public OdGiWorldGeometry, public OdGiViewportGeometry, public OdGiDrawableTraits {
 public:
  // The view's matrix is taken once, as the bottom of the transform stack, so camera changes made
  // while this object lives do not reach its edges.
  EdgeGeometry(HDC dc, const OdGsView& view) : m_dc(dc), m_view(view) { m_transforms.push_back(view.worldToDeviceMatrix()); }
  ~EdgeGeometry() override { setPen(); }

  void drawDrawable(const OdGiDrawable* drawable);
  const OdGsView& view() const { return m_view; }
  int faces = 0;
  int edges = 0;

  void setColor(const OdCmColor& color) override {
    // Other kinds of colour, such as by layer, leave the current colour as it is.
    if (color.isByColor()) m_colour = RGB(color.red(), color.green(), color.blue());
  }

  void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*, OdIntPtr) override {
    for (OdInt32 i = 0; i + 1 < count; ++i) edge(points[i], points[i + 1]);
  }
  void polygon(OdInt32 count, const OdGePoint3d* points) override {
    // The modulo closes the outline: three points give edges 0-1, 1-2 and 2-0. A single point
    // draws nothing.
    for (OdInt32 i = 0; i < count && count > 1; ++i) edge(points[i], points[(i + 1) % count]);
  }
  // Approximates the circle with 64 chords. x and y are perpendicular and both of length radius,
  // so step 16, a quarter turn, lands on center + y. A zero normal falls back to the Z axis.
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override {
    const OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
    const OdGeVector3d x = n.perpVector().normal() * radius;
    const OdGeVector3d y = n.crossProduct(x);
    const int steps = 64;
    OdGePoint3d previous = center + x;
    for (int i = 1; i <= steps; ++i) {
      const double a = 2.0 * 3.14159265358979323846 * i / steps;
      const OdGePoint3d next = center + x * std::cos(a) + y * std::sin(a);
      edge(previous, next);
      previous = next;
    }
  }
  void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList) override {
    for (OdInt32 at = 0; at < faceListSize;) {
      // Each face is a count followed by that many vertex indices: {4,0,1,2,3, 3,0,1,4} is a quad
      // at 0 and a triangle at 5. A negative count is read by its size alone, so such a loop is
      // outlined and counted like any face.
      const OdInt32 n = std::abs(faceList[at]);
      if (n == 0 || at + n >= faceListSize) break;  // a face cut short
      ++faces;
      for (OdInt32 i = 0; i < n; ++i) {
        const OdInt32 a = faceList[at + 1 + i], b = faceList[at + 1 + (i + 1) % n];
        // An index out of range drops only the edges that touch it; the rest of the face is still
        // drawn.
        if (a >= 0 && b >= 0 && a < vertexCount && b < vertexCount) edge(vertices[a], vertices[b]);
      }
      at += n + 1;
    }
  }
  void draw(const OdGiDrawable* drawable) override {
    if (drawable) drawDrawable(drawable);
  }
  void drawableShape(const OdGiDrawable*) override {}
  // The new transform is applied to points before those already on the stack, so nested drawables
  // compose from the inside out.
  void pushModelTransform(const OdGeMatrix3d& xform) override { m_transforms.push_back(m_transforms.back() * xform); }
  void popModelTransform() override {
    // The bottom entry, the view's own matrix, stays, so back() remains valid after a surplus pop.
    if (m_transforms.size() > 1) m_transforms.pop_back();
  }

 private:
  // The old pen must go back into the device context before ours is deleted, since GDI objects
  // must not be deleted while selected. The destructor relies on this to leave the context as it
  // was found.
  void setPen() {
    if (m_pen) {
      ::SelectObject(m_dc, m_oldPen);
      ::DeleteObject(m_pen);
      m_pen = nullptr;
    }
  }
  void edge(const OdGePoint3d& from, const OdGePoint3d& to) {
    // The pen is replaced only when the colour differs from the one it was made with, so runs of
    // edges in one colour share a pen.
    if (!m_pen || m_penColour != m_colour) {
      setPen();
      m_pen = ::CreatePen(PS_SOLID, 1, m_colour);
      m_oldPen = ::SelectObject(m_dc, m_pen);
      m_penColour = m_colour;
    }
    OdGePoint3d a = from, b = to;
    a.transformBy(m_transforms.back());
    b.transformBy(m_transforms.back());
    // One NaN or infinite coordinate makes the sum non-finite, so a single test covers all four.
    // Such values have no usable result from lround.
    if (!std::isfinite(a.x + a.y + b.x + b.y)) return;
    ++edges;
    ::MoveToEx(m_dc, static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), nullptr);
    ::LineTo(m_dc, static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)));
  }

  HDC m_dc;
  const OdGsView& m_view;
  std::vector<OdGeMatrix3d> m_transforms;
  COLORREF m_colour = RGB(0, 0, 0);
  HPEN m_pen = nullptr;
  HGDIOBJ m_oldPen = nullptr;
  COLORREF m_penColour = RGB(0, 0, 0);
};

class WorldContext : public OdGiWorldDraw {
 public:
  explicit WorldContext(EdgeGeometry& geometry) : m_geometry(geometry) {}
  OdGiWorldGeometry& geometry() const override { return m_geometry; }
  OdGiSubEntityTraits& subEntityTraits() const override { return m_geometry; }
  bool drawsPrimitives() const override { return true; }

 private:
  EdgeGeometry& m_geometry;
};

class ViewportContext : public OdGiViewportDraw, public OdGiViewport {
 public:
  explicit ViewportContext(EdgeGeometry& geometry) : m_geometry(geometry) {}
  OdGiViewportGeometry& geometry() const override { return m_geometry; }
  OdGiSubEntityTraits& subEntityTraits() const override { return m_geometry; }
  bool drawsPrimitives() const override { return true; }
  OdGiViewport& viewport() const override { return const_cast<ViewportContext&>(*this); }
  void getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& density, bool) const override {
    // The density is the same at any point, because the view scales uniformly and without
    // perspective.
    const double pixels = m_geometry.view().pixelsPerUnit();
    density.set(pixels, pixels);
  }

 private:
  EdgeGeometry& m_geometry;
};

// Starts from black, lets the drawable set its traits, then offers it the world context. Only when
// worldDraw returns false is the viewport context tried, for geometry that depends on the view.
void EdgeGeometry::drawDrawable(const OdGiDrawable* drawable) {
  m_colour = RGB(0, 0, 0);
  drawable->setAttributes(this);
  WorldContext world(*this);
  if (drawable->worldDraw(&world)) return;
  ViewportContext viewport(*this);
  drawable->viewportDraw(&viewport);
}

}  // namespace

// ------------------------------------------------------------------ view

OdGsView::~OdGsView() {
  if (m_device) m_device->eraseView(this);
}

void OdGsView::setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection) {
  const OdGeVector3d towards = position - target;
  // The negated comparisons also reject NaN. Refusing a zero or parallel direction keeps the eye
  // axes defined, and a refused call leaves the old camera whole.
  if (!(fieldWidth > 0.0) || !(fieldHeight > 0.0) || !std::isfinite(fieldWidth + fieldHeight) ||
      towards.isZeroLength() || upVector.isZeroLength() || upVector.isParallelTo(towards))
    return;
  m_position = position;
  m_target = target;
  m_up = upVector.normal();
  m_fieldWidth = fieldWidth;
  m_fieldHeight = fieldHeight;
  m_valid = false;
  cameraChanged();
}

bool OdGsView::add(OdGiDrawable* drawable, OdGsModel*) {
  // A drawable is held once at most, so one erase is enough to remove it. The view keeps the bare
  // pointer, so the drawable must outlive its stay in the list.
  if (!drawable || std::find(m_drawables.begin(), m_drawables.end(), drawable) != m_drawables.end()) return false;
  m_drawables.push_back(drawable);
  m_valid = false;
  return true;
}

bool OdGsView::erase(OdGiDrawable* drawable) {
  const auto found = std::find(m_drawables.begin(), m_drawables.end(), drawable);
  if (found == m_drawables.end()) return false;
  m_drawables.erase(found);
  m_valid = false;
  return true;
}

void OdGsView::eraseAll() {
  m_drawables.clear();
  m_valid = false;
}

void OdGsView::update() {
  // This repaints the whole device, including its other views.
  if (m_device) m_device->update();
  m_valid = true;
}

void OdGsView::getViewport(OdGsDCRect& rect) const {
  rect = m_device ? m_device->size() : OdGsDCRect();
}

// The eye axes are derived on demand from position, target and up. m_up need not be perpendicular
// to the line of sight; eyeY is the perpendicular one. Looking down from +Z with up along Y gives
// X, Y and Z themselves.
OdGeVector3d OdGsView::eyeZ() const { return (m_position - m_target).normal(); }
OdGeVector3d OdGsView::eyeX() const { return m_up.crossProduct(eyeZ()).normal(); }
OdGeVector3d OdGsView::eyeY() const { return eyeZ().crossProduct(eyeX()); }

double OdGsView::pixelsPerUnit() const {
  OdGsDCRect rect;
  getViewport(rect);
  const double width = static_cast<double>(rect.m_max.x - rect.m_min.x);
  const double height = static_cast<double>(rect.m_max.y - rect.m_min.y);
  if (width <= 0.0 || height <= 0.0) return 1.0;
  // The smaller ratio makes the whole field fit: 800 by 600 pixels and a field of 100 by 50 give
  // min(8, 12) = 8.
  return std::min(width / m_fieldWidth, height / m_fieldHeight);
}

// The vector is in eye axes. Position and target move together, so direction and distance stay the
// same.
void OdGsView::dolly(const OdGeVector3d& vector) {
  const OdGeVector3d world = eyeX() * vector.x + eyeY() * vector.y + eyeZ() * vector.z;
  m_position += world;
  m_target += world;
  m_valid = false;
  cameraChanged();
}

void OdGsView::roll(double angle) {
  if (!std::isfinite(angle)) return;
  m_up = eyeY().rotateBy(angle, eyeZ()).normal();
  m_valid = false;
  cameraChanged();
}

void OdGsView::orbit(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  OdGeVector3d towards = m_position - m_target;
  OdGeVector3d up = eyeY();
  if (x != 0.0) {
    const OdGeVector3d axis = eyeY();
    towards.rotateBy(x, axis);
    up.rotateBy(x, axis);
    // Position and up are stored before the second turn, because eyeX() and eyeY() below are
    // computed from them.
    m_position = m_target + towards;
    m_up = up.normal();
  }
  if (y != 0.0) {
    const OdGeVector3d axis = eyeX();
    towards.rotateBy(y, axis);
    up = eyeY().rotateBy(y, axis);
    m_position = m_target + towards;
    m_up = up.normal();
  }
  m_valid = false;
  cameraChanged();
}

void OdGsView::zoom(double factor) {
  if (!(factor > 0.0) || !std::isfinite(factor)) return;
  // A factor of 2 halves the field, say from 100 to 50, and so doubles the pixels per unit.
  m_fieldWidth /= factor;
  m_fieldHeight /= factor;
  m_valid = false;
  cameraChanged();
}

void OdGsView::zoomWindow(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) {
  const double width = std::fabs(upperRight.x - lowerLeft.x);
  const double height = std::fabs(upperRight.y - lowerLeft.y);
  // A window under one pixel either way is ignored, which keeps the new field above zero.
  if (!(width >= 1.0) || !(height >= 1.0)) return;
  OdGsDCRect rect;
  getViewport(rect);
  const double scale = pixelsPerUnit();
  const double middleX = (rect.m_min.x + rect.m_max.x) / 2.0, middleY = (rect.m_min.y + rect.m_max.y) / 2.0;
  const double centreX = (lowerLeft.x + upperRight.x) / 2.0, centreY = (lowerLeft.y + upperRight.y) / 2.0;
  dolly((centreX - middleX) / scale, (centreY - middleY) / scale, 0.0);
  m_fieldWidth = width / scale;
  m_fieldHeight = height / scale;
  m_valid = false;
  cameraChanged();
}

void OdGsView::zoomExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum) {
  const OdGeVector3d x = eyeX(), y = eyeY();
  double low[2] = {0, 0}, high[2] = {0, 0};
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner choose maximum or minimum per axis, so 0 to 7 visit the whole box;
    // corner 5 takes maximum x and z. Corner 0 seeds the ranges below.
    const OdGePoint3d point((corner & 1) ? maximum.x : minimum.x, (corner & 2) ? maximum.y : minimum.y,
                            (corner & 4) ? maximum.z : minimum.z);
    const OdGeVector3d offset = point - m_target;
    const double along[2] = {offset.dotProduct(x), offset.dotProduct(y)};
    for (int i = 0; i < 2; ++i) {
      low[i] = corner ? std::min(low[i], along[i]) : along[i];
      high[i] = corner ? std::max(high[i], along[i]) : along[i];
    }
  }
  const double width = high[0] - low[0], height = high[1] - low[1];
  const double proportion = m_fieldWidth / m_fieldHeight;
  // The field keeps its proportion and grows to cover both ranges. With a 200 by 100 field, a box
  // 300 wide and 100 high gives max(100, 150) = 150, so 300 by 150.
  const double fieldHeight = std::max(height, width / proportion);
  if (!(fieldHeight > 0.0) || !std::isfinite(fieldHeight)) return;
  const OdGeVector3d shift = x * ((low[0] + high[0]) / 2.0) + y * ((low[1] + high[1]) / 2.0);
  m_position += shift;
  m_target += shift;
  m_fieldHeight = fieldHeight;
  m_fieldWidth = fieldHeight * proportion;
  m_valid = false;
  cameraChanged();
}

OdGeMatrix3d OdGsView::viewingMatrix() const {
  OdGeMatrix3d eyeToWorld;
  eyeToWorld.setCoordSystem(m_target, eyeX(), eyeY(), eyeZ());
  return eyeToWorld.inverse();
}

OdGeMatrix3d OdGsView::projectionMatrix() const { return OdGeMatrix3d::scaling(pixelsPerUnit()); }

OdGeMatrix3d OdGsView::screenMatrix() const {
  OdGsDCRect rect;
  getViewport(rect);
  OdGeMatrix3d screen;
  screen.entry[0][3] = (rect.m_min.x + rect.m_max.x) / 2.0;
  // Device y runs downwards, eye y upwards. In an 800 by 600 rectangle from the origin, the target
  // lands on (400, 300) and a point 10 pixels above it on y = 290.
  screen.entry[1][1] = -1.0;
  screen.entry[1][3] = (rect.m_min.y + rect.m_max.y) / 2.0;
  return screen;
}

// Applied from right to left: world to eye axes, then to pixels, then to the device's origin and
// direction. Swapping the factors would scale or flip the offsets too.
OdGeMatrix3d OdGsView::worldToDeviceMatrix() const { return screenMatrix() * projectionMatrix() * viewingMatrix(); }

void OdGsView::draw(HDC dc) {
  EdgeGeometry context(dc, *this);
  for (OdGiDrawable* drawable : m_drawables) context.drawDrawable(drawable);
  m_facesDrawn = context.faces;
  m_edgesDrawn = context.edges;
}

// ---------------------------------------------------------------- device

OdGsDevice::~OdGsDevice() {
  // The views are not deleted, only detached, so their own destructors will not reach for this
  // device.
  for (OdGsView* view : m_views) view->m_device = nullptr;
}

void OdGsDevice::onSize(const OdGsDCRect& rect) { m_rect = rect; }

void OdGsDevice::addView(OdGsView* view) {
  if (!view || view->m_device == this) return;
  // A view belongs to one device at a time, so it leaves the former one first.
  if (view->m_device) view->m_device->eraseView(view);
  view->m_device = this;
  m_views.push_back(view);
}

bool OdGsDevice::eraseView(OdGsView* view) {
  const auto found = std::find(m_views.begin(), m_views.end(), view);
  if (found == m_views.end()) return false;
  (*found)->m_device = nullptr;
  m_views.erase(found);
  return true;
}

void OdGsDevice::update() {
  if (!m_window || !::IsWindow(m_window)) return;
  HDC dc = ::GetDC(m_window);
  if (!dc) return;
  RECT client{};
  ::GetClientRect(m_window, &client);
  HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
  ::FillRect(dc, &client, white);
  ::DeleteObject(white);
  // Views share the cleared client area and draw in the order they were added, later ones on top.
  for (OdGsView* view : m_views) {
    view->draw(dc);
    view->m_valid = true;
  }
  ::ReleaseDC(m_window, dc);
}

// --------------------------------------------------------------- manager

OdGsView* KvGsClassFactory::createView(const void*, bool) { return new OdGsView; }

void KvGsClassFactory::deleteView(OdGsView* view) { delete view; }

OdGsDevice* KvGsManager::createDevice(HWND window) { return window ? new OdGsDevice(window) : nullptr; }

void KvGsManager::destroyDevice(OdGsDevice* device) { delete device; }

OdGsModel* KvGsManager::createModel() { return new OdGsModel; }

void KvGsManager::destroyModel(OdGsModel* model) { delete model; }

// The argument is ignored: one manager, created on the first call, serves all views, and callers
// must not delete it.
KvGsManager* kvgsGetGsManager(OdGsView*) {
  static KvGsManager manager;
  return &manager;
}
