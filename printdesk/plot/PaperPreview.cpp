/*
 * Works out where a sheet of paper, its printable area and the plot fall in a small control, and
 * paints them with the paper's dimensions. On each paint the record that the dialog owns goes
 * through geometry(), which does all the arithmetic without touching a window, and OnPaint() then
 * draws only from the rectangles and flags it returned. Paper sizes, margins and offsets are held
 * in millimetres, also when the record's unit is inches, and one factor turns them into pixels.
 * The record is kept by pointer, so it must outlive the control or be set to null, and a change to
 * it shows only after update().
 */
#include "PaperPreview.h"

#include "PageSetupSupport.h"

#include <printcore/publish/PlotUtility.h>

#include <moduleframe/ResText.h>

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>
#include <mfc/WinMessages.h>

#include <algorithm>
#include <cmath>

namespace {

CString previewText(unsigned id, const wchar_t* fallback) {
  ResText text(id, fallback);
  return CString(text.load());
}

// A length in pixels: a scale or an offset typed far past the paper puts
// the plot far off the control, but never past what an int holds.
int pixels(double value) {
  // The limit is 1048576 pixels either way, far outside any control, yet small enough that adding
  // or subtracting a few such values still fits an int.
  constexpr double kFarOff = 1 << 20;
  // The comparison is negated so that NaN, for which every comparison is false, lands here too.
  // NaN becomes 0, and any other value that gets here becomes the negative limit.
  if (!(value > -kFarOff)) return value != value ? 0 : -static_cast<int>(kFarOff);
  return static_cast<int>(std::min(value, kFarOff));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewDlg, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CPreviewDlg::update() {
  // The record may change before the control has a window, and then there is nothing to repaint.
  if (GetSafeHwnd()) Invalidate();
}

// Fits the paper into the client area with its proportions kept, then places the printable area
// and the plot on it. The answer is false only when there is no paper or no room to draw. A record
// whose plot cannot be placed still gives true, with hasPlot false, so that the paper is shown
// alone.
bool CPreviewDlg::geometry(const PlotUtility::PlotLayout& record, const CRect& client, Geometry& out) {
  const double width = record.paperWidth, height = record.paperHeight;
  // 30 pixels are kept free each way for the dimension lines. With a client of 230 by 330 and
  // paper of 100 by 100, 200 by 300 remain, f is min(2, 3) = 2, left is 0 and top is 50. After the
  // shift by 5 the paper is (5, 55) to (205, 255).
  const double availableWidth = client.Width() - 30, availableHeight = client.Height() - 30;
  if (!(width > 0) || !(height > 0) || availableWidth <= 0 || availableHeight <= 0) return false;
  const double f = std::min(availableWidth / width, availableHeight / height);
  const int left = pixels((availableWidth - f * width) / 2);
  const int top = pixels((availableHeight - f * height) / 2);
  out.paper = CRect(left, top, pixels(availableWidth) - left, pixels(availableHeight) - top);
  out.paper.OffsetRect(5, 5);
  out.printable = CRect(out.paper.left + pixels(record.leftMargin * f),
                        out.paper.top + pixels(record.topMargin * f),
                        out.paper.right - pixels(record.rightMargin * f),
                        out.paper.bottom - pixels(record.bottomMargin * f));
  // These are reset before the early return below, so a Geometry used twice keeps no marks of an
  // earlier record.
  out.hasPlot = false;
  out.pastLeft = out.pastRight = out.pastTop = out.pastBottom = false;

  OdGePoint2d lowerLeft, upperRight;
  // A zero denominator has to be refused here, because the scale below divides by it.
  if (record.plotRotation < 0 || record.plotRotation > 3 || record.customScaleDenominator == 0 ||
      !PlotUtility::GetPlotWindows(record, lowerLeft, upperRight))
    return true;
  const double pw = width - record.leftMargin - record.rightMargin;
  const double ph = height - record.topMargin - record.bottomMargin;
  // m is millimetres of paper for one drawing unit. A scale of 1 to 2 on inch paper gives 0.5 *
  // 25.4 = 12.7, so a window 10 units wide takes 127 mm.
  const double m = record.customScaleNumerator / record.customScaleDenominator * (record.paperUnits == 0 ? 25.4 : 1.0);
  const double plotWidth = m * (upperRight.x - lowerLeft.x), plotHeight = m * (upperRight.y - lowerLeft.y);
  const double ox = record.plotOriginX, oy = record.plotOriginY;
  CRect plot = out.printable;
  // The extents repeat the plot's edges in millimetres, measured from the printable area's top
  // left corner. The flags are taken from them and not from the pixel rectangle, whose edges are
  // already cut to whole pixels.
  double extentLeft = 0, extentRight = 0, extentTop = 0, extentBottom = 0;
  switch (record.plotRotation) {
    // The rotation decides the corner from which the plot grows and the offset counts: 0 lower
    // left, 1 upper left, 2 upper right, 3 lower right. Rotations 1 and 3 also swap the plot's
    // width and height. Pixel y runs downwards, so an upward offset is negated. For rotation 0
    // with ph 200, oy 60 and a plot height of 150, extentTop is 200 - 60 - 150 = -10, and the plot
    // runs past the top.
    case 0:
      plot.top = pixels(plot.bottom - plotHeight * f);
      plot.right = pixels(plot.left + plotWidth * f);
      plot.OffsetRect(pixels(ox * f), pixels(-oy * f));
      extentLeft = ox, extentRight = ox + plotWidth, extentTop = ph - oy - plotHeight, extentBottom = ph - oy;
      break;
    case 1:
      plot.bottom = pixels(plot.top + plotWidth * f);
      plot.right = pixels(plot.left + plotHeight * f);
      plot.OffsetRect(pixels(ox * f), pixels(oy * f));
      extentLeft = ox, extentRight = ox + plotHeight, extentTop = oy, extentBottom = oy + plotWidth;
      break;
    case 2:
      plot.left = pixels(plot.right - plotWidth * f);
      plot.bottom = pixels(plot.top + plotHeight * f);
      plot.OffsetRect(pixels(-ox * f), pixels(oy * f));
      extentLeft = pw - ox - plotWidth, extentRight = pw - ox, extentTop = oy, extentBottom = oy + plotHeight;
      break;
    default:
      plot.left = pixels(plot.right - plotHeight * f);
      plot.top = pixels(plot.bottom - plotWidth * f);
      plot.OffsetRect(pixels(-ox * f), pixels(-oy * f));
      extentLeft = pw - ox - plotHeight, extentRight = pw - ox, extentTop = ph - oy - plotWidth, extentBottom = ph - oy;
      break;
  }
  out.plot = plot;
  out.hasPlot = true;
  // The comparisons are strict, so a plot that exactly fills the printable area gets no mark.
  out.pastLeft = extentLeft < 0;
  out.pastRight = extentRight > pw;
  out.pastTop = extentTop < 0;
  out.pastBottom = extentBottom > ph;
  return true;
}

void CPreviewDlg::OnPaint() {
  // The paint DC is made before the test for a record because its construction validates the
  // window. Without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (!m_record) return;
  CRect client;
  GetClientRect(&client);
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(&client);
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(&client, m_background);
  Geometry shape;
  if (geometry(*m_record, client, shape)) {
    CPen solid(PS_SOLID, 1, m_drawing);
    CPen dotted(PS_DOT, 1, m_drawing);
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    CBrush paperBrush(m_background);
    CBrush hatch(HS_BDIAGONAL, m_drawing);
    dc.SelectObject(&solid);
    dc.SelectObject(&paperBrush);
    dc.Rectangle(&shape.paper);
    dc.SelectObject(&dotted);
    const CRect& r = shape.printable;
    dc.MoveTo(r.left, r.top);
    // LineTo leaves out its end point, and a rectangle's right and bottom lie one past its last
    // pixel, hence the - 1.
    dc.LineTo(r.right - 1, r.top);
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.left, r.bottom - 1);
    dc.LineTo(r.left, r.top);
    if (shape.hasPlot) {
      CRect shown;
      // IntersectRect answers false for an empty overlap, so a plot wholly off the printable area
      // gets no hatching, but its red marks are still drawn.
      if (shown.IntersectRect(&shape.plot, &shape.printable)) {
        dc.SelectObject(&solid);
        dc.SelectObject(&hatch);
        dc.Rectangle(&shown);
      }
      dc.SelectObject(&red);
      const CRect& p = shape.paper;
      if (shape.pastLeft) dc.MoveTo(p.left + 3, p.top + 3), dc.LineTo(p.left + 3, p.bottom - 3);
      if (shape.pastRight) dc.MoveTo(p.right - 3, p.top + 3), dc.LineTo(p.right - 3, p.bottom - 3);
      if (shape.pastTop) dc.MoveTo(p.left + 3, p.top + 3), dc.LineTo(p.right - 3, p.top + 3);
      if (shape.pastBottom) dc.MoveTo(p.left + 3, p.bottom - 3), dc.LineTo(p.right - 3, p.bottom - 3);
    }
    // The red or the dotted pen is selected at this point, depending on hasPlot, and the dimension
    // lines need the solid one.
    dc.SelectObject(&solid);
    drawDimensions(dc, shape.paper, m_record->paperWidth, m_record->paperHeight, m_record->paperUnits);
    // Stock objects replace the local pens and brushes before these are destroyed at the end of
    // the block, because GDI does not delete an object that is still selected.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
  }
  dc.RestoreDC(saved);
}

// The marks reach at most 12 pixels beyond the paper. geometry() leaves at least 25 free on the
// right and at the bottom, so a change to one needs a look at the other.
void CPreviewDlg::drawDimensions(CDC& dc, const CRect& paper, double width, double height, int units) {
  // Below the paper: its width; right of it: its height; arrows at both ends.
  const int below = paper.bottom + 7, beside = paper.right + 7;
  dc.MoveTo(paper.left, below), dc.LineTo(paper.right, below);
  dc.MoveTo(paper.left, paper.bottom + 2), dc.LineTo(paper.left, paper.bottom + 12);
  dc.MoveTo(paper.right, paper.bottom + 2), dc.LineTo(paper.right, paper.bottom + 12);
  dc.MoveTo(paper.left, below), dc.LineTo(paper.left + 5, below - 3);
  dc.MoveTo(paper.left, below), dc.LineTo(paper.left + 5, below + 3);
  dc.MoveTo(paper.right, below), dc.LineTo(paper.right - 5, below - 3);
  dc.MoveTo(paper.right, below), dc.LineTo(paper.right - 5, below + 3);
  dc.MoveTo(beside, paper.top), dc.LineTo(beside, paper.bottom);
  dc.MoveTo(paper.right + 2, paper.top), dc.LineTo(paper.right + 12, paper.top);
  dc.MoveTo(paper.right + 2, paper.bottom), dc.LineTo(paper.right + 12, paper.bottom);
  dc.MoveTo(beside, paper.top), dc.LineTo(beside - 3, paper.top + 5);
  dc.MoveTo(beside, paper.top), dc.LineTo(beside + 3, paper.top + 5);
  dc.MoveTo(beside, paper.bottom), dc.LineTo(beside - 3, paper.bottom - 5);
  dc.MoveTo(beside, paper.bottom), dc.LineTo(beside + 3, paper.bottom - 5);

  auto sizeText = [units](double shown) {
    // Bounding comes before the casts, since converting NaN or a huge double to int is undefined.
    // The size arrives in millimetres: 215.9 shows as 8.5 in inches, and 209.6 as 210 mm.
    const double size = pagesetup::boundedSize(shown);
    CString text;
    if (units == 1)
      text.Format(L"%d mm", static_cast<int>(size + 0.5));
    else if (units == 2)
      text.Format(L"%d", static_cast<int>(size + 0.5));
    else
      text.Format(L"%.1f \"", size / 25.4);
    return text;
  };
  dc.SetTextColor(m_drawing);
  CFont across, upright;
  across.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  // Escapement counts tenths of a degree, so -900 turns the text a quarter clockwise to read down
  // the paper's right side.
  upright.CreateFont(12, 0, -900, -900, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  CFont* previous = dc.SelectObject(&across);
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.TextOut(paper.CenterPoint().x, paper.bottom + 10, sizeText(width));
  // Turned text is drawn through a path, which follows the font's escapement.
  dc.SelectObject(&upright);
  dc.SetTextAlign(TA_CENTER | TA_BASELINE);
  CBrush ink(m_drawing);
  // FillPath paints with the selected brush and not with the text colour, so the drawing colour
  // has to be selected as a brush.
  CBrush* previousBrush = dc.SelectObject(&ink);
  ::BeginPath(dc.GetSafeHdc());
  dc.TextOut(paper.right + 10, paper.CenterPoint().y, sizeText(height));
  ::EndPath(dc.GetSafeHdc());
  ::FillPath(dc.GetSafeHdc());
  // The old brush and font go back before the local ones are destroyed on return.
  dc.SelectObject(previousBrush);
  dc.SelectObject(previous);
}

// The valid area is the paper less its margins. Unit 2 is told in whole numbers, unit 0 is divided
// by 25.4, and any other value is told in millimetres.
CString CPreviewDlg::printableAreaTip(const PlotUtility::PlotSettings& record) {
  const double width = record.paperWidth, height = record.paperHeight;
  const double pw = width - record.leftMargin - record.rightMargin;
  const double ph = height - record.topMargin - record.bottomMargin;
  CString size, area;
  if (record.paperUnits == 2) {
    // A damaged record's paper is told within bounds.
    auto whole = [](double value) { return static_cast<int>(pagesetup::boundedSize(value) + 0.5); };
    size.Format(previewText(20627, L"纸张大小: %d X %d 像素\n"), whole(width), whole(height));
    area.Format(previewText(20628, L"有效区域: %d X %d 像素\n"), whole(pw), whole(ph));
  } else if (record.paperUnits == 0) {
    size.Format(previewText(20624, L"Paper size: %.2lf X %.2lf in\n"), width / 25.4, height / 25.4);
    area.Format(previewText(20625, L"Valid area: %.2lf X %.2lf in\n"), pw / 25.4, ph / 25.4);
  } else {
    size.Format(previewText(20621, L"Paper size: %.2lf X %.2lf mm\n"), width, height);
    area.Format(previewText(20622, L"Valid area: %.2lf X %.2lf mm\n"), pw, ph);
  }
  return size + area +
         previewText(20777, L"精确显示相对于图纸尺寸和可打印区域的有效打印区域。工具提示显示图纸尺寸和可打印区域。");
}
