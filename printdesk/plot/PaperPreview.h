#pragma once
// The page setup dialog's paper preview (control 622): the paper, its
// printable area dotted, the part of the plot that falls on it hatched, a
// red mark inside each side the plot runs past, and the paper's dimensions.
#include <printcore/publish/PlotRecords.h>

#include <mfc/Controls.h>
#include <mfc/Rect.h>

#pragma GCC visibility push(hidden)

class CPreviewDlg : public CStatic {
 public:
  // Where the preview puts things in a client area, in pixels.
  struct Geometry {
    CRect paper;
    CRect printable;
    CRect plot;               // the whole plot, before clipping to the printable area
    bool hasPlot = false;     // a plot area and a rotation it can show
    bool pastLeft = false, pastRight = false, pastTop = false, pastBottom = false;
  };

  void setColours(COLORREF background, COLORREF drawing) {
    m_background = background;
    m_drawing = drawing;
  }
  // The record shown (the dialog's working copy); null draws nothing.
  void setRecord(const PlotUtility::PlotLayout* record) { m_record = record; }
  // The record changed: paint it again.
  void update();

  static bool geometry(const PlotUtility::PlotLayout& record, const CRect& client, Geometry& out);
  // "Paper size ... Valid area ..." and what the preview shows, in the paper's units.
  static CString printableAreaTip(const PlotUtility::PlotSettings& record);

 protected:
  afx_msg void OnPaint();

  DECLARE_MESSAGE_MAP()

 private:
  void drawDimensions(CDC& dc, const CRect& paper, double width, double height, int units);

  const PlotUtility::PlotLayout* m_record = nullptr;
  COLORREF m_background = 0;
  COLORREF m_drawing = 0xFFFFFF;
};

#pragma GCC visibility pop
