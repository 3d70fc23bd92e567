#pragma once
// The host's colour list of dialogs: ByLayer, ByBlock and the seven
// standard colours, then the colours added as recently used, each shown by
// its display name. The list is filled on first use, once its window
// exists (a dialog's template control subclassed).
#include <mfc/Controls.h>
#include <drawing/CmColor.h>

#include <vector>

class CKvUiTrueColorComboBox : public CComboBox {
 public:
  // The entry of the colour, added at the end when the list lacks it;
  // -1 without a window.
  int AddColorToMRU(const OdCmColor& color);
  // The colour of the selected entry; ByLayer without a selection.
  OdCmColor GetCurrentItemColor() const;

 private:
  void fill();
  std::vector<OdCmColor> m_colors;  // by entry
};
