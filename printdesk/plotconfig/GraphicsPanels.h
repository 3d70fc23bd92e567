/*
 * Declares four panels that share one pattern: a dialog template number, control ids, an opening
 * routine and handlers that edit the PC3File given to the constructor. Three of them keep the
 * values found on opening and override isChanged to compare against them; the vector panel keeps
 * display names for its caption instead. Control members are attached during data exchange, so
 * they are usable only once the dialog exists.
 */
#pragma once
// The settings tree's graphics panels: raster resolutions, TrueType text,
// merge control of crossing lines and vector colour depth.
#include "SettingsPanel.h"

#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class CKvGraphics_Raster : public CKvSettingsPanel {
 public:
  enum { IDD = 2011 };
  enum Control { kRaster = 1125, kOle = 1073, kColour = 1044, kRasterCaption = 1102, kOleCaption = 1103, kColourCaption = 1104 };
  CKvGraphics_Raster(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg LRESULT onRasterSlider(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void updateRasterLabel();
  CSliderCtrl m_raster, m_ole, m_colour;
  // These three defaults are also the slider positions when the panel opens without a config.
  int m_rasterAtOpening = 5;
  int m_oleAtOpening = 6;
  int m_globalAtOpening = 50;
};

class CKvgraphics_TTF : public CKvSettingsPanel {
 public:
  enum { IDD = 2022 };
  enum Control { kAsText = 1080, kAsGraphics = 1081, kFill = 2008 };
  CKvgraphics_TTF(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void selectTrueTypeAsText();
  afx_msg void selectTrueTypeAsGraphics();
  afx_msg void toggleTrueTypeFill();
  DECLARE_MESSAGE_MAP()

 private:
  void updateTrueTypeLabel(const CString& text);
  // Zero for both means graphics output with fill off, the state shown when there is no config.
  int m_fillAtOpening = 0;
  int m_textOutAtOpening = 0;
};

class CKvGraphics_Merge : public CKvSettingsPanel {
 public:
  enum { IDD = 2025 };
  enum Control { kOverwrite = 1130, kMerge = 1131 };
  CKvGraphics_Merge(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void selectLinesOverwrite();
  afx_msg void selectLinesMerge();
  DECLARE_MESSAGE_MAP()

 private:
  void updateMergeLabel(const CString& text);
  // 1 is the merge choice and 0 is overwrite, despite the name.
  int m_overwriteAtOpening = 1;
};

// Shown only where the driver manager offers vector graphics; its colour
// list is the one choice it stores.
class CKvGraphics_Vector : public CKvSettingsPanel {
 public:
  enum { IDD = 2007 };
  enum Control {
    // Ids need to be unique only within one dialog: 1044 is the resolution slider here and the
    // colour slider in the raster panel.
    kColours = 1046, kResolution = 1044, kDithering = 1016, kPicture = 1055, kGrey = 1066, kColour = 1063,
    kResolutionText = 1110, kDitheringCaption = 1111,
  };
  CKvGraphics_Vector(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void onColorSelected();
  DECLARE_MESSAGE_MAP()

 private:
  void updateVectorLabel();
  CComboBox m_colours, m_ditherings;
  CSliderCtrl m_resolution;
  // Names of the matched entries, kept so the caption can be rebuilt when only the colour changes.
  CString m_colourName, m_resolutionName, m_ditheringName;
};

#pragma GCC visibility pop
