#pragma once
// The floating frame of palette sets made by CKvRxPaletteSet::CreateFloat.
// Instead of a caption across the top it has two vertical strips of the
// caption height beside the client area: a grip of dots on the left, the
// caption buttons stacked from the top on the right. It paints its
// non-client area through a memory bitmap, has slightly rounded corners,
// and offers no sizing by its edges. Sizes are control sizes scaled by the
// host's PxUiGetCtrlDPISize.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Docking.h>

class KITBASE_API CHorizontalPaneFrameWndEx : public CMultiPaneFrameWnd {
  DECLARE_SERIAL(CHorizontalPaneFrameWndEx)

 public:
  CHorizontalPaneFrameWndEx();
  ~CHorizontalPaneFrameWndEx() override;

  // One DPI-scaled pixel on every side.
  void CalcBorderSize(CRect& border) const override;
  // The panes keep the places the layout gave them: nothing to adjust.
  void AdjustPaneFrames() override;
  // Draws a floating toolbar's border; a palette set has none.
  void OnDrawBorder(CDC* dc) override;
  void OnDrawCaptionButtons(CDC* dc) override;
  // The host's bars hear their close button first.
  BOOL OnCloseMiniFrame() override;
  void CalcMinSize(CSize& base, MINMAXINFO* info) override;
  void RecalcCaptionHeight() override;

 protected:
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnSize(UINT type, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  void setCaptionMetrics();
  CRect wholeWindow() const;
  void paintNonClient(CDC* dc);
};
