#pragma once
// The Mesh Primitive Options dialog's preview: a static taken over to show
// a live view of the host's graphics system. The dialog decides what the
// view shows; the control zooms with the wheel, zooms to a window, pans
// and orbits with the mouse, and offers these modes and a visual style on
// its context menu, whose commands it hands to the dialog.
#include <host/GsManager.h>

#include <drawing/DbDatabase.h>
#include <drawing/GeMatrix3d.h>

#include <mfc/Controls.h>
#include <mfc/Menu.h>

#pragma GCC visibility push(hidden)

// The circle of the trackball that orbiting turns, drawn in green about
// the view's target.
class OrbitGadget : public OdGiDrawable {
 public:
  void addRef() override {}
  void release() override {}
  bool isPersistent() const override { return false; }
  OdDbObjectId id() const { return OdDbObjectId(); }
  void setView(OdGsView* view) { m_view = view; }

 protected:
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;

 private:
  OdGsView* m_view = nullptr;
};

class CGsPreviewCtrl : public CStatic {
 public:
  // The context menu's commands: the mouse modes, then the visual styles.
  enum Command {
    kZoomExtents = 1001,
    kPanCommand = 1002,
    kZoomCommand = 1003,
    kOrbitCommand = 1004,
    k3dHidden = 1005,
    k3dWireframe = 1006,
    kConceptual = 1007,
    kRealistic = 1008
  };

  CGsPreviewCtrl() = default;
  ~CGsPreviewCtrl() override;

  // Takes the graphics objects for the window and shows the database's
  // model space from the database's active view, the eye matrix set to
  // match: 0; 17 without a database, 2 when its model space cannot be read.
  int bind(HINSTANCE resources, OdDbDatabase* database, OdGeMatrix3d& eye);
  // The sample's view from the south-east above.
  void setHomeView();

  OdGsView* view() const { return m_view; }
  OdGsModel* model() const { return m_model; }
  OrbitGadget& gadget() { return m_gadget; }
  // Shell faces the last update drew.
  int faceCount() const { return m_view ? m_view->facesDrawn() : 0; }

  // The modes, set by the dialog's buttons.
  bool panMode() const { return m_panMode; }
  bool orbitMode() const { return m_orbitMode; }
  bool zoomWindowMode() const { return m_zoomWindowMode; }
  void setPanMode(bool on) { m_panMode = on; }
  void setOrbitMode(bool on) { m_orbitMode = on; }
  void setZoomWindowMode(bool on) { m_zoomWindowMode = on; }
  int mouseModeCommand() const { return m_mouseCommand; }
  int visualStyleCommand() const { return m_styleCommand; }
  // The cursors of the modes, from the resources given at binding.
  HCURSOR panCursor() const { return m_panCursor; }
  HCURSOR zoomCursor() const { return m_zoomCursor; }
  HCURSOR orbitCursor() const { return m_orbitCursor; }
  // The menus of the last right click.
  CMenu& contextMenu() { return m_menu; }
  CMenu& styleMenu() { return m_styleMenu; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void setInitialView(OdDbDatabase* database, OdGeMatrix3d& eye);
  void drawZoomRectangle(int toX, int toY);
  void pan(CPoint point);
  void orbit(CPoint point);
  void teardown();

  HCURSOR m_panCursor = nullptr;
  HCURSOR m_zoomCursor = nullptr;
  HCURSOR m_orbitCursor = nullptr;
  KvGsManager* m_manager = nullptr;
  KvGsClassFactory* m_factory = nullptr;
  OdGsDevice* m_device = nullptr;
  OdGsView* m_view = nullptr;
  OdGsModel* m_model = nullptr;
  OdDbDatabasePtr m_database;  // what the view's model space lives in
  OrbitGadget m_gadget;
  bool m_ownsModel = false;
  bool m_panMode = false;
  bool m_orbitMode = false;
  int m_pressX = 0;
  int m_pressY = 0;
  bool m_zoomWindowMode = false;
  bool m_buttonDown = false;
  bool m_rectangleDrawn = false;
  int m_cornerX = 0;
  int m_cornerY = 0;
  CMenu m_menu;
  CMenu m_styleMenu;
  int m_mouseCommand = kPanCommand;
  int m_styleCommand = k3dWireframe;
};

#pragma GCC visibility pop
