#pragma once
// The host's colour, true colour, linetype, lineweight and plot style name
// pickers as a property row uses them: the layer's value comes from the row,
// and the row's own texts (values that differ, no colour, background) are
// drawn as plain text without an image.
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/KvUiComboBox.h>
#include <host/ui/TrueColorComboBox.h>

#include <drawing/CmColor.h>
#include <drawing/DbConstants.h>

#include <mfc/MessageMap.h>

#include <map>

class KITBASE_API CKvPropertyIndexColorCombobox : public CKvUiColorComboBox {
 public:
  void setMiut(bool textOnly) { m_miut = textOnly; }
  void setLayerColor(const OdCmColor& color) { m_layerColor = color; }
  // The packed value of the layer colour.
  int GetCurrentLayerColorIndex() override { return static_cast<int>(m_layerColor.color()); }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  bool m_miut = false;
  OdCmColor m_layerColor;
};

class KITBASE_API CKvPropertyTrueColorCombobox : public CKvUiTrueColorComboBox {
 public:
  void setMiut(bool textOnly) { m_miut = textOnly; }
  void setLayerColor(const OdCmColor& color, bool vpOverride) {
    m_layerColor = color;
    m_vpOverride = vpOverride;
  }
  // A hatch background lists no by-layer or by-block colour among the recent ones.
  void setHatchBkgColor(bool hatchBackground) { m_hatchBackground = hatchBackground; }
  bool GetCurrentLayerColor(OdCmColor& color) override {
    color = m_layerColor;
    return true;
  }
  int GetCurrentLayerVpOverride() override { return m_vpOverride ? 1 : 0; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  // The standard entries, then the host's recent colours.
  void OnAddItems() override;

 protected:
  // The colour shown when the list closes joins the host's recent colours.
  afx_msg void OnCloseUp();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_miut = false;
  bool m_vpOverride = false;
  bool m_hatchBackground = false;
  OdCmColor m_layerColor;
};

// The images of one linetype item, by state key; owns the bitmaps.
class KITBASE_API CLineTypeBitMap {
 public:
  struct Image {
    CRect rect;
    HBITMAP bitmap = nullptr;  // null when there was nothing to copy
  };
  CLineTypeBitMap() = default;
  CLineTypeBitMap(const CLineTypeBitMap&) = delete;
  CLineTypeBitMap& operator=(const CLineTypeBitMap&) = delete;
  virtual ~CLineTypeBitMap();

  std::map<int, Image> images;
};

class KITBASE_API CKvUiPropertyLineTypeCombobox : public CKvUiLineTypeComboBox {
 public:
  ~CKvUiPropertyLineTypeCombobox() override;

  void setMiut(bool textOnly) { m_miut = textOnly; }
  int GetCurrentLayerVpOverride() override { return m_vpOverride ? 1 : 0; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  // (action << 16) | state of the request; -1 without one.
  static int GetItemState(const DRAWITEMSTRUCT* item);
  // Whether an image is kept for the request's item and state.
  bool IsItemDrawed(const DRAWITEMSTRUCT* item) const;
  // Copies the kept image onto the request's rectangle.
  void QuickDrawItem(const DRAWITEMSTRUCT* item) const;
  // Keeps a copy of the request's rectangle as the image of its item and
  // state; an image already kept there stays.
  void SaveItemBitMapData(const DRAWITEMSTRUCT* item);
  void ClearItemBitMapData();

 protected:
  // Kept images no longer fit once the picker changes size.
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  bool m_miut = false;
  bool m_vpOverride = false;  // nothing sets it
  std::map<int, CLineTypeBitMap*> m_images;  // by item; owned
};

class KITBASE_API CKvUiPropertyLineWeightCombobox : public CKvUiLineWeightComboBox {
 public:
  void setMiut(bool textOnly) { m_miut = textOnly; }
  void setCurLineWeight(OdDb::LineWeight weight, bool vpOverride) {
    m_lineWeight = weight;
    m_vpOverride = vpOverride;
  }
  int GetCurrentLayerLineWeight() override { return static_cast<int>(m_lineWeight); }
  int GetCurrentLayerVpOverride() override { return m_vpOverride ? 1 : 0; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  bool m_miut = false;
  bool m_vpOverride = false;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWt000;
};

class KITBASE_API CKvUiPropertyPlotStyleNamesCombobox : public CKvUiPlotStyleNamesComboBox {
 public:
  enum { kByLayerOverrideState = 0x100000 };
  // Kept for the row; the plot style names are always drawn in full.
  void setMiut(bool textOnly) { m_miut = textOnly; }
  int GetCurrentLayerVpOverride() override { return m_vpOverride ? 1 : 0; }
  BOOL OnSelectOther(int index) override { return CKvUiPlotStyleNamesComboBox::OnSelectOther(index); }
  // Under a viewport override the by-layer item is marked for the host's drawing.
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  bool m_miut = false;
  bool m_vpOverride = false;  // nothing sets it
};
