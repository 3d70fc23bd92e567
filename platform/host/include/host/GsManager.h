#pragma once
// The host's graphics system (kvgs) as far as a preview window needs it: a
// manager hands out a device per window, views from its class factory and
// models. A view looks from its position at its target with a parallel
// projection over a field (width and height in drawing units, fitted into
// the device keeping its proportions) and draws its drawables' edges
// through the GDI into the device's window.
//
// Device units: the window's client pixels, except that zoomWindow takes
// its corners with y counted up from the bottom edge.
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/GiDrawable.h>

#include <win32/GdiTypes.h>
#include <win32/Types.h>

#include <vector>

class OdGsDevice;
class OdGsModel;

// A rectangle in device units.
struct OdGsDCPoint {
  long x = 0;
  long y = 0;
};
struct OdGsDCRect {
  OdGsDCPoint m_min;
  OdGsDCPoint m_max;
};

class OdGsView {
 public:
  enum RenderMode { k2DOptimized = 0, kWireframe, kHiddenLine, kFlatShaded, kGouraudShaded };
  enum Projection { kParallel = 0, kPerspective };

  virtual ~OdGsView();

  // A zero field or a target at the position leaves the view as it was.
  void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
               double fieldWidth, double fieldHeight, Projection projection = kParallel);
  OdGePoint3d position() const { return m_position; }
  OdGePoint3d target() const { return m_target; }
  OdGeVector3d upVector() const { return m_up; }
  double fieldWidth() const { return m_fieldWidth; }
  double fieldHeight() const { return m_fieldHeight; }
  bool isPerspective() const { return false; }

  void setMode(RenderMode mode) { m_mode = mode; }
  RenderMode mode() const { return m_mode; }

  // The view draws the drawable until erased; it does not own it. False
  // for a null drawable or one already shown.
  bool add(OdGiDrawable* drawable, OdGsModel* model);
  bool erase(OdGiDrawable* drawable);
  void eraseAll();
  int numDrawables() const { return static_cast<int>(m_drawables.size()); }

  void invalidate() { m_valid = false; }
  bool isValid() const { return m_valid; }
  // Draws the device's views into its window.
  void update();

  // The whole device, in device units.
  void getViewport(OdGsDCRect& rect) const;

  // Moves position and target by the vector given in the eye's axes
  // (x right, y up, z towards the viewer).
  void dolly(const OdGeVector3d& vector);
  void dolly(double x, double y, double z) { dolly(OdGeVector3d(x, y, z)); }
  // Turns the camera about its viewing direction (radians, counter-clockwise
  // as the viewer sees the turn of the up vector).
  void roll(double angle);
  // Turns the camera about the target: by x about the eye's up axis, then
  // by y about its horizontal axis.
  void orbit(double x, double y);
  // Narrows the field by the factor (above 1 comes closer); a factor that
  // is not positive and finite is ignored.
  void zoom(double factor);
  // Shows the window between the corners (device units, y up); a window
  // without width or height is ignored.
  void zoomWindow(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight);
  // Shows the box of the two world points: its middle at the middle of the
  // view, the field keeping its proportions just wide and high enough.
  void zoomExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum);

  // The eye's axes in the world.
  OdGeVector3d eyeX() const;
  OdGeVector3d eyeY() const;
  OdGeVector3d eyeZ() const;
  // Drawing units to pixels.
  double pixelsPerUnit() const;
  // World to eye (origin at the target), eye to pixels about the device's
  // middle, and those pixels to the window's client pixels (y down).
  OdGeMatrix3d viewingMatrix() const;
  OdGeMatrix3d projectionMatrix() const;
  OdGeMatrix3d screenMatrix() const;
  OdGeMatrix3d worldToDeviceMatrix() const;

  OdGsDevice* device() const { return m_device; }

  // What the last update drew: faces of shells, and edges in all.
  int facesDrawn() const { return m_facesDrawn; }
  int edgesDrawn() const { return m_edgesDrawn; }

 protected:
  OdGsView() = default;
  // After every change of the camera: a view that stands for another one
  // (the drawing window's) passes the change on.
  virtual void cameraChanged() {}

 private:
  friend class OdGsDevice;
  friend class KvGsClassFactory;
  void draw(HDC dc);

  OdGsDevice* m_device = nullptr;
  OdGePoint3d m_position{0, 0, 1};
  OdGePoint3d m_target;
  OdGeVector3d m_up{0, 1, 0};
  double m_fieldWidth = 1.0;
  double m_fieldHeight = 1.0;
  RenderMode m_mode = k2DOptimized;
  bool m_valid = false;
  std::vector<OdGiDrawable*> m_drawables;
  int m_facesDrawn = 0;
  int m_edgesDrawn = 0;
};

// A device draws into one window; its views cover the whole of it.
class OdGsDevice {
 public:
  ~OdGsDevice();
  HWND window() const { return m_window; }
  void onSize(const OdGsDCRect& rect);
  OdGsDCRect size() const { return m_rect; }
  void addView(OdGsView* view);
  bool eraseView(OdGsView* view);
  int numViews() const { return static_cast<int>(m_views.size()); }
  // Paints the white background and every view into the window.
  void update();

 private:
  friend class KvGsManager;
  explicit OdGsDevice(HWND window) : m_window(window) {}
  HWND m_window = nullptr;
  OdGsDCRect m_rect;
  std::vector<OdGsView*> m_views;
};

// What a view's drawables are cached in; the stand-in keeps nothing.
class OdGsModel {
 private:
  friend class KvGsManager;
  OdGsModel() = default;
};

class KvGsClassFactory {
 public:
  // A view of no device yet; the arguments are the host's (client view
  // information, layer visibility per view) and change nothing here.
  OdGsView* createView(const void* clientViewInfo = nullptr, bool enableLayerVisibilityPerView = false);
  void deleteView(OdGsView* view);
};

class KvGsManager {
 public:
  KvGsClassFactory* classFactory() { return &m_factory; }
  // Null for a null window.
  OdGsDevice* createDevice(HWND window);
  void destroyDevice(OdGsDevice* device);
  OdGsModel* createModel();
  void destroyModel(OdGsModel* model);

 private:
  KvGsClassFactory m_factory;
};

// The host's manager (the one for every view).
KvGsManager* kvgsGetGsManager(OdGsView* view = nullptr);
