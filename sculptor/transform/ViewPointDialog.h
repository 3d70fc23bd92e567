#pragma once
// VPOINT's dialog: the two angles of the view point typed into edits or
// clicked on a picture of two dials (a compass for the angle in the XY
// plane, a half dial for the angle from it), relative to the world or to
// the UCS, or the plan view at one click; OK applies them to the current
// viewport and fits the view to the extents.
#include <sculptor/transform/ViewPointData.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>

#include <memory>

#pragma GCC visibility push(hidden)

// The picture: bitmap 7012 stretched over the place of the static 7011,
// with the needles of the angles the view had (grey) and of the angles
// being chosen (black). Positions are in units of a 232 x 170 picture.
class CKvViewPointPicture {
 public:
  CKvViewPointPicture();
  ~CKvViewPointPicture();
  CKvViewPointPicture(const CKvViewPointPicture&) = delete;
  CKvViewPointPicture& operator=(const CKvViewPointPicture&) = delete;

  // Places the picture in the dialog (client coordinates), makes the pens,
  // the click regions and the bitmap.
  void create(CWnd& dialog, const CRect& rect);
  void draw(CDC& dc) const;

  // Which dial a click (dialog client coordinates) lands on.
  bool inCompass(const CPoint& point) const { return m_compass.PtInRegion(point) != FALSE; }
  bool inDial(const CPoint& point) const { return m_dial.PtInRegion(point) != FALSE; }
  // The click in picture units.
  double unitX(const CPoint& point) const;
  double unitY(const CPoint& point) const;

  const CRect& rect() const { return m_rect; }

  CPen m_blackPen;
  CPen m_greyPen;
  CWnd* m_host = nullptr;
  double m_newFromX = 270.0;
  double m_newFromXY = 90.0;
  double m_startFromX = 270.0;
  double m_startFromXY = 90.0;
  bool m_changed = false;

 private:
  CPoint toPixels(double u, double v) const;
  void drawNeedles(CDC& dc, CPen& pen, double fromX, double fromXY) const;

  CRect m_rect;
  CRgn m_compass;
  CRgn m_dial;
  HBITMAP m_bitmap = nullptr;
};

class CDdvPointDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CDdvPointDlg)

 public:
  enum { IDD = 7010 };
  static constexpr int kXAngleEdit = 1004;
  static constexpr int kXYAngleEdit = 1005;
  static constexpr int kAbsoluteToWcs = 1012;
  static constexpr int kRelativeToUcs = 1002;
  static constexpr int kPlanView = 1017;
  static constexpr int kPictureHost = 7011;
  static constexpr int kMessageLine = 1018;
  static constexpr int kPictureBottom = 1016;

  CDdvPointDlg();
  ~CDdvPointDlg() override;

  const CKvViewPointData& viewPoint() const { return *m_data; }
  const CKvViewPointPicture& picture() const { return m_picture; }
  bool xAngleValid() const { return m_xValid; }
  bool xyAngleValid() const { return m_xyValid; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnXAngleKillFocus();
  afx_msg void OnXYAngleKillFocus();
  afx_msg void OnPlanView();

  DECLARE_MESSAGE_MAP()

 private:
  void redraw();
  void showMessage(const wchar_t* text);
  void writeAngle(int edit, const wchar_t* format, double value);
  // The edit's number in the range; false when it holds none.
  bool readAngle(int edit, double low, double high, double& value);

  std::unique_ptr<CKvViewPointData> m_data;
  CKvViewPointPicture m_picture;
  bool m_xValid = true;
  bool m_xyValid = true;
};

#pragma GCC visibility pop
