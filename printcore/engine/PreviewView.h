#pragma once
// The print preview window the preview engine opens in the host's main
// frame: the page kept by the preview device painted on a grey desk with
// a shadowed sheet, at the view's zoom and pan, turned by the plot's
// rotation. Plot (937) and close (58112, 59438, Enter, Escape, Space) end
// the engine's modal loop with 58116 and 58112; 59436 zooms to the sheet,
// 59434, 59435 and 59437 choose pan, real-time zoom and zoom window; the
// wheel zooms about the pointer.
#include <printcore/PrintcoreApi.h>

#include <mfc/PrintPreview.h>
#include <plot/ZarnDeviceInterfaces.h>

class KvPlPreviewPlotEngine;

class PRINTCORE_API CZarnPreviewView : public CPreviewView {
  DECLARE_DYNAMIC(CZarnPreviewView)

 public:
  enum Command {
    kPlot = 937, kPan = 59434, kRealTimeZoom = 59435, kZoomSheet = 59436, kZoomWindow = 59437,
    kClose = AFX_ID_PREVIEW_CLOSE, kCloseToo = 59438,
  };
  static constexpr COLORREF kDeskColour = 0x606060;

  CZarnPreviewView();
  ~CZarnPreviewView() override;

  // Set up from the engine: its preview and plot devices, one page.
  void setUpForPrinting(KvPlPreviewPlotEngine* engine);
  // Zoom limits and page metrics from the engine's devices and the client
  // size (turned for rotations 90 and 270).
  void attachEngine();
  // Zoom to a rectangle of printable-area dots; an empty one is the client.
  void zoomTo(RECT area);
  void zoomToSheet();

  int mode() const { return m_mode; }
  double scale() const { return m_scale; }
  double panX() const { return m_panX; }
  double panY() const { return m_panY; }
  double minScale() const { return m_minScale; }
  double maxScale() const { return m_maxScale; }
  // The client size the page is fitted into (width and height exchanged
  // for rotations 90 and 270).
  SIZE pageClient() const { return SIZE{m_width, m_height}; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC* dc) override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnClosePreview();
  afx_msg void OnPlot();
  afx_msg void OnPanMode();
  afx_msg void OnRealTimeZoomMode();
  afx_msg void OnZoomWindowMode();
  afx_msg void OnZoomSheet();

  DECLARE_MESSAGE_MAP()

 private:
  void setMode(int mode);
  void updatePlotButton();
  // Window coordinates into the unturned page buffer.
  POINT toBuffer(POINT window) const;
  static int breakTest(void* context);

  KvPlPreviewPlotEngine* m_engine = nullptr;
  PreviewDC_Interface* m_previewDevice = nullptr;
  ZarnDC_Interface* m_plotDevice = nullptr;
  bool m_ready = false;
  int m_mode = kRealTimeZoom;
  int m_renderState = 1;
  bool m_zoomSet = false;
  bool m_userZoomed = false;
  int m_rotation = 0;
  // The buffer's corners in the window: upper-left, upper-right, lower-left.
  POINT m_corners[3] = {};
  int m_width = 0, m_height = 0;  // the buffer (the client turned)
  int m_printableWidth = 0, m_printableHeight = 0;
  int m_sheetWidth = 0, m_sheetHeight = 0;
  int m_offsetX = 0, m_offsetY = 0;
  int m_rightMargin = 0, m_bottomMargin = 0;
  double m_scale = 1.0;
  double m_panX = 0.0, m_panY = 0.0;
  double m_minScale = 0.0, m_maxScale = 0.0;
  int m_realTime = 1;
};
