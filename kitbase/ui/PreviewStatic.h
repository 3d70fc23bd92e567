#pragma once
// Picture placeholders for dialogs: a static control that paints without
// flicker, and one that shows its bitmap scaled to the screen's DPI with one
// colour left transparent.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Controls.h>
#include <mfc/Dc.h>
#include <mfc/Rect.h>

// Paints through a memory context, so nothing is erased on the screen first.
class KITBASE_API CKvPreviewStatic : public CStatic {
  DECLARE_DYNAMIC(CKvPreviewStatic)

 public:
  CKvPreviewStatic();
  ~CKvPreviewStatic() override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();

  DECLARE_MESSAGE_MAP()
};

// A static control that, while it holds a bitmap, paints it through DrawPreview.
class KITBASE_API CKvPreviewBitmapCtrlDPI : public CStatic {
  DECLARE_DYNAMIC(CKvPreviewBitmapCtrlDPI)

 public:
  virtual void DrawPreview(CDC* dc, CRect& rect) = 0;

 protected:
  afx_msg void OnPaint();

  COLORREF m_transparentColour = 0;

  DECLARE_MESSAGE_MAP()
};

class KITBASE_API CKvPreviewBitmapCtrlDPIImpl : public CKvPreviewBitmapCtrlDPI {
 public:
  CKvPreviewBitmapCtrlDPIImpl();
  ~CKvPreviewBitmapCtrlDPIImpl() override;

  void SetTranColor(const unsigned long& colour);
  // The bitmap's top-left client-sized part, stretched to the screen's DPI
  // from the context's origin; pixels of the transparent colour leave the
  // context as it was.
  void DrawPreview(CDC* dc, CRect& rect) override;
};
