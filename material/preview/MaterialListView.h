#pragma once
// The icon list of the materials panel: one item per listed material in
// the order of its position, each with its swatch and its name, and the
// tooltip text of each material. A double click starts MATERIALASSIGN with
// the palette's material; Delete erases the current one.
#include <mfc/ImageList.h>
#include <mfc/ListCtrl.h>

#include <map>
#include <vector>

#pragma GCC visibility push(hidden)

class MaterialListing;
class MaterialUsage;

class CKvMaterialListView : public CListCtrl {
 public:
  static constexpr UINT kControlId = 106;
  // The tooltip buffer of a notification holds 80 characters.
  static constexpr int kTooltipLimit = 79;

  ~CKvMaterialListView() override;

  // Icon spacing, the list's extended styles, then Refill.
  void OnInitialUpdate();
  // Every item again, the current material's selected and focused. A
  // hidden list is emptied and filled when it is shown (FillIfPending):
  // nobody sees it, and the drawing may change before anybody does.
  void Refill();
  // The swatches and names of the listed materials, at the view mode's size.
  void RebuildSwatches();
  void RebuildTooltipTexts();
  // Fills a list that was refilled while it was hidden.
  void FillIfPending();
  // Selects and focuses an item of the list; other indices are ignored.
  void SelectItem(int index);
  // The tooltip of an item: its material's text, at most 79 characters.
  CString TooltipText(int item) const;

  // Delete erases the current material, as the strip's button does.
  BOOL PreTranslateMessage(MSG* msg) override;

  // Swatch size of a view mode: 32, 64, 96 pixels (DPI-scaled) for 0 to 2.
  static int SwatchSize(int viewMode);

  CImageList swatches;
  std::vector<CString> names;
  std::map<CString, CString> tooltipTexts;
  // Left empty while hidden: the list is to be filled when shown.
  bool fillPending = false;

 protected:
  afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
  // A tooltip asks for the text of the item under the cursor.
  afx_msg BOOL OnNeedText(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void rebuildSwatches(const MaterialListing& listing, const MaterialUsage& usage);
  void rebuildTooltipTexts(const MaterialListing& listing, const MaterialUsage& usage);
};

#pragma GCC visibility pop
