/*
 * Fills and runs four graphics panels that edit the plot configuration in place. On opening, a
 * panel copies config values into its controls, and the raster and vector panels also ask the
 * driver manager which controls may be used. Handlers write the new choice straight into the
 * config, so there is no separate apply step; all but the fill toggle then rebuild the tree node's
 * caption. The raster, TrueType and merge panels find out whether anything changed by comparing
 * the config with values saved on opening, so those must be saved before the first caption is
 * built.
 */
#include "GraphicsPanels.h"

#include <printcore/devices/DriverManager.h>

#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

// ------------------------------------------------------------------ raster

BEGIN_MESSAGE_MAP(CKvGraphics_Raster, CKvSettingsPanel)
  ON_MESSAGE(WM_HSCROLL, &CKvGraphics_Raster::onRasterSlider)
END_MESSAGE_MAP()

void CKvGraphics_Raster::DoDataExchange(CDataExchange* pDX) {
  // DDX_Control ties each member to its dialog control on the first exchange; before that the
  // members have no window and must not be used.
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kRaster, m_raster);
  DDX_Control(pDX, kOle, m_ole);
  DDX_Control(pDX, kColour, m_colour);
}

BOOL CKvGraphics_Raster::OnInitDialog() {
  // Dialog initialisation runs the first data exchange, so the slider members can be used only
  // after this call.
  CKvSettingsPanel::OnInitDialog();
  addTips({kRaster, kOle, kColour},
          panelText(204083, L"Specifies trade-offs between plotting speed and output quality when plotting raster "
                            L"objects. If you reduce the image quality, you increase output speed. If your system "
                            L"resources are limited, reducing image quality can reduce the chance of running out of "
                            L"memory while plotting. These options are available only for raster devices, not pen "
                            L"plotters."));
  // Without a config the defaults from the header stay in place and serve as slider positions: 5,
  // 6 and 50.
  if (m_config) {
    m_rasterAtOpening = m_config->get_rasterandrenderdpi();
    m_oleAtOpening = m_config->get_oledpi();
    m_globalAtOpening = m_config->get_globaldpi();
  }
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  // Sets up one slider, or greys it together with its caption when the driver does not offer the
  // option. The range goes in first because a trackbar clamps the position to the range in force:
  // a stored 9 on a 0 to 6 slider shows as 6, while the config keeps 9 until the slider is moved.
  auto setUp = [&](CSliderCtrl& slider, int caption, bool valid, int low, int high, int position, int page) {
    if (valid) {
      slider.SetRange(low, high);
      slider.SetPos(position);
      // A page of 0 means keep the control's own page step; only the colour slider passes one, 10
      // units.
      if (page) slider.SetPageSize(page);
    } else {
      slider.EnableWindow(FALSE);
      enable(caption, false);
    }
  };
  // A missing driver manager counts as an unsupported option, so all three sliders are then
  // greyed.
  setUp(m_raster, kRasterCaption, drivers && drivers->isValideOfRaster_RasterGraphis(), 0, 6, m_rasterAtOpening, 0);
  setUp(m_ole, kOleCaption, drivers && drivers->isValideOfOle_RasterGraphis(), 0, 6, m_oleAtOpening, 0);
  setUp(m_colour, kColourCaption, drivers && drivers->isValideOfColorResulotion_RasterGraphis(), 1, 100,
        m_globalAtOpening, 10);
  updateRasterLabel();
  return TRUE;
}

// One handler serves all three sliders, because trackbars report movement to their parent as
// WM_HSCROLL with their own window handle in lParam. A null handle means the message came from a
// scroll bar of the dialog itself and is ignored.
LRESULT CKvGraphics_Raster::onRasterSlider(WPARAM, LPARAM lParam) {
  HWND slider = reinterpret_cast<HWND>(lParam);
  if (m_config && slider) {
    // The position is asked of the slider because wParam carries it only for thumb tracking, not
    // for arrow keys, paging or clicks in the channel.
    const int position = static_cast<int>(::SendMessageW(slider, TBM_GETPOS, 0, 0));
    switch (::GetDlgCtrlID(slider)) {
      case kRaster: m_config->set_rasterandrenderdpi(position); break;
      case kOle: m_config->set_oledpi(position); break;
      case kColour: m_config->set_globaldpi(position); break;
      default: break;
    }
    updateRasterLabel();
  }
  return 0;
}

// Compares current values with those at opening, so moving a slider from 5 to 3 and back to 5
// counts as unchanged. Without a config nothing can have changed.
bool CKvGraphics_Raster::isChanged() const {
  return m_config && (m_config->get_rasterandrenderdpi() != m_rasterAtOpening ||
                      m_config->get_oledpi() != m_oleAtOpening || m_config->get_globaldpi() != m_globalAtOpening);
}

void CKvGraphics_Raster::updateRasterLabel() {
  if (!m_config) return;
  CString label;
  // The arguments are matched to the text by position: colour resolution, raster, OLE. Any other
  // wording under this text number must keep three %d in that order. Values 50, 5 and 6 give
  // <颜色/分辨率: 50><光栅: 5><OLE:6>.
  label.Format(panelText(20285, L"光栅图形 <颜色/分辨率: %d><光栅: %d><OLE:%d>"), m_config->get_globaldpi(),
               m_config->get_rasterandrenderdpi(), m_config->get_oledpi());
  setNodeLabel(label, 33, isChanged());
}

// ---------------------------------------------------------------- TrueType

BEGIN_MESSAGE_MAP(CKvgraphics_TTF, CKvSettingsPanel)
  ON_BN_CLICKED(CKvgraphics_TTF::kAsText, &CKvgraphics_TTF::selectTrueTypeAsText)
  ON_BN_CLICKED(CKvgraphics_TTF::kAsGraphics, &CKvgraphics_TTF::selectTrueTypeAsGraphics)
  ON_BN_CLICKED(CKvgraphics_TTF::kFill, &CKvgraphics_TTF::toggleTrueTypeFill)
END_MESSAGE_MAP()

namespace {
// These two captions are shared by the opening code and the click handlers, so a node reads the
// same whether the mode was loaded or just picked.
CString trueTypeAsText() { return panelText(20286, L"TrueType 文字 <作为文字>"); }
CString trueTypeAsGraphics() { return panelText(20287, L"TrueType 文字 <作为图形>"); }
}  // namespace

BOOL CKvgraphics_TTF::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addTips({kAsText, kAsGraphics, kFill},
          panelText(204084, L"On Windows system printers, specifies whether to plot TrueType text as a graphic image "
                            L"or as text. Plotting as a graphic guarantees that the text is printed as displayed, at "
                            L"the expense of slowing down the plotter and using more memory. Plotting as TrueType text "
                            L"prints faster and uses less memory; the plotter may use a different font for printing."));
  if (m_config) {
    // Both values are saved before the caption is built, since updateTrueTypeLabel compares the
    // config with them.
    m_fillAtOpening = m_config->get_ttftextfill();
    m_textOutAtOpening = m_config->get_gditextout();
  }
  CheckDlgButton(kFill, m_fillAtOpening ? BST_CHECKED : BST_UNCHECKED);
  if (m_textOutAtOpening) {
    CheckRadioButton(kAsText, kAsGraphics, kAsText);
    // In text mode the fill box is shown ticked and locked whatever fill value was loaded. The
    // config is not written here, so merely opening the panel does not count as a change.
    CheckDlgButton(kFill, BST_CHECKED);
    enable(kFill, false);
    updateTrueTypeLabel(trueTypeAsText());
  } else {
    CheckRadioButton(kAsText, kAsGraphics, kAsGraphics);
    updateTrueTypeLabel(trueTypeAsGraphics());
  }
  return TRUE;
}

// Text mode implies fill: the box is ticked and locked and 1 is stored to match. Opening with text
// 0 and fill 0, a click here stores 1 and 1; going back to graphics restores text to 0 but leaves
// fill at 1, so the panel still reports a change.
void CKvgraphics_TTF::selectTrueTypeAsText() {
  // A click notification is acted on only if this button really ended up selected.
  if (IsDlgButtonChecked(kAsText) != BST_CHECKED || !m_config) return;
  m_config->set_gditextout(1);
  CheckDlgButton(kFill, BST_CHECKED);
  enable(kFill, false);
  m_config->set_ttftextfill(1);
  updateTrueTypeLabel(trueTypeAsText());
}

void CKvgraphics_TTF::selectTrueTypeAsGraphics() {
  if (IsDlgButtonChecked(kAsGraphics) != BST_CHECKED || !m_config) return;
  m_config->set_gditextout(0);
  enable(kFill, true);
  // The box may still be ticked from text mode. An unticked box writes nothing here, as
  // toggleTrueTypeFill has stored the 0 already when the user cleared it.
  if (IsDlgButtonChecked(kFill) == BST_CHECKED) m_config->set_ttftextfill(1);
  updateTrueTypeLabel(trueTypeAsGraphics());
}

// The caption names only text or graphics, which fill does not alter; isChanged reads the config
// and so sees the new value when next asked.
void CKvgraphics_TTF::toggleTrueTypeFill() {
  if (m_config) m_config->set_ttftextfill(IsDlgButtonChecked(kFill) == BST_CHECKED ? 1 : 0);
}

bool CKvgraphics_TTF::isChanged() const {
  return m_config &&
         (m_config->get_gditextout() != m_textOutAtOpening || m_config->get_ttftextfill() != m_fillAtOpening);
}

void CKvgraphics_TTF::updateTrueTypeLabel(const CString& text) {
  if (m_config) setNodeLabel(text, 34, isChanged());
}

// ------------------------------------------------------------------- merge

BEGIN_MESSAGE_MAP(CKvGraphics_Merge, CKvSettingsPanel)
  ON_BN_CLICKED(CKvGraphics_Merge::kOverwrite, &CKvGraphics_Merge::selectLinesOverwrite)
  ON_BN_CLICKED(CKvGraphics_Merge::kMerge, &CKvGraphics_Merge::selectLinesMerge)
END_MESSAGE_MAP()

namespace {
CString linesOverwrite() { return panelText(20283, L"合并控制 <直线覆盖>"); }
CString linesMerge() { return panelText(20284, L"合并控制 <直线合并>"); }
}  // namespace

// The stored value runs 0 for overwrite and 1 for merge. Another value leaves both buttons clear
// and the caption untouched. With no config the header's default of 1 selects merge, but
// updateMergeLabel then does nothing.
BOOL CKvGraphics_Merge::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addTips({kOverwrite, kMerge},
          panelText(204085, L"On raster plotters, controls the appearance of lines that cross. Merge control is not "
                            L"effective if your plotter is configured to plot everything as black or if you are using "
                            L"PostScript language."));
  if (m_config) m_overwriteAtOpening = m_config->get_overwrite();
  if (m_overwriteAtOpening == 0) {
    CheckRadioButton(kOverwrite, kMerge, kOverwrite);
    updateMergeLabel(linesOverwrite());
  } else if (m_overwriteAtOpening == 1) {
    CheckRadioButton(kOverwrite, kMerge, kMerge);
    updateMergeLabel(linesMerge());
  }
  return TRUE;
}

void CKvGraphics_Merge::selectLinesOverwrite() {
  if (IsDlgButtonChecked(kOverwrite) != BST_CHECKED || !m_config) return;
  // Stored before the caption is rebuilt, because updateMergeLabel calls isChanged, which reads
  // the config.
  m_config->set_overwrite(0);
  updateMergeLabel(linesOverwrite());
}

void CKvGraphics_Merge::selectLinesMerge() {
  if (IsDlgButtonChecked(kMerge) != BST_CHECKED || !m_config) return;
  m_config->set_overwrite(1);
  updateMergeLabel(linesMerge());
}

// Opened with 1, choosing overwrite makes this true and choosing merge again makes it false.
bool CKvGraphics_Merge::isChanged() const { return m_config && m_config->get_overwrite() != m_overwriteAtOpening; }

void CKvGraphics_Merge::updateMergeLabel(const CString& text) {
  if (m_config) setNodeLabel(text, 35, isChanged());
}

// ------------------------------------------------------------------ vector

BEGIN_MESSAGE_MAP(CKvGraphics_Vector, CKvSettingsPanel)
  ON_CBN_SELCHANGE(CKvGraphics_Vector::kColours, &CKvGraphics_Vector::onColorSelected)
END_MESSAGE_MAP()

void CKvGraphics_Vector::DoDataExchange(CDataExchange* pDX) {
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kColours, m_colours);
  DDX_Control(pDX, kDithering, m_ditherings);
  DDX_Control(pDX, kResolution, m_resolution);
}

// The lists are filled in order of dependence: the resolution found is needed to ask for
// ditherings, and resolution, dithering and colour mode together are needed to ask for colours.
// Moving a block up would query the driver with blank records.
BOOL CKvGraphics_Vector::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addTips({kColours, kGrey, kColour, kResolution, kDithering},
          panelText(204082, L"Provides options for specifying the color depth, resolution, and dithering of vector "
                            L"output. Some of the Vector Graphics options are closely interrelated; changing an option "
                            L"can affect other available options."));
  // -1 stands for no config here and in the next three values.
  const int yResolution = m_config ? m_config->get_yresolution() : -1;
  const int dither = m_config ? m_config->get_dithertype() : -1;
  const int colour = m_config ? m_config->get_color() : -1;
  const int colourMode = m_config ? m_config->get_colormode() : -1;
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  // Stays zeroed when the driver offers no resolutions or none matches, and is passed to the later
  // queries in that state.
  VectorResolution resolution{};
  if (drivers && drivers->isValideOfResulotion_VectorGraphis()) {
    const OdArray<VectorResolution> list = drivers->get_ResolutionList();
    m_resolution.SetRange(0, static_cast<int>(list.size()));
    for (unsigned i = 0; i < list.size(); ++i) {
      // The loop does not stop at a match, so if two entries share the value the later one wins.
      if (list[i].value != yResolution) continue;
      resolution = list[i];
      m_resolution.SetPos(static_cast<int>(i));
      m_resolutionName = list[i].name;
    }
    CString text;
    text.Format(panelText(20288, L"分辨率(&R): %s"), m_resolutionName.GetString());
    // With no match the caption keeps the text it has from the dialog template.
    if (!m_resolutionName.IsEmpty()) SetDlgItemText(kResolutionText, text);
  } else {
    enable(kResolution, false);
    enable(kResolutionText, false);
  }
  VectorTwitter twitter{};
  CComboBox* ditherings = &m_ditherings;
  if (drivers && drivers->isValideOfTwitter_VectorGraphis()) {
    for (const VectorTwitter& entry : drivers->get_TwistList(resolution)) {
      const int row = ditherings->AddString(entry.name);
      // The driver's value travels with the row, and the row is the one AddString returned, since
      // a sorted combo box may not append at the end.
      ditherings->SetItemData(row, static_cast<DWORD_PTR>(entry.value));
      if (entry.value == dither) {
        ditherings->SetCurSel(row);
        m_ditheringName = entry.name;
        twitter = entry;
      }
    }
  } else {
    enable(kDithering, false);
    enable(kDitheringCaption, false);
  }
  // A bit mask: 1 allows grey and 2 allows colour. A result of 2 greys out the grey button only, 3
  // leaves both usable, and 0, also used without a driver manager, disables both.
  const int kinds = drivers ? drivers->get_ColorModeTypes() : 0;
  if (!(kinds & 1)) enable(kGrey, false);
  if (!(kinds & 2)) enable(kColour, false);
  int mode = 255;
  // The sign test is needed because -1 has all bits set and would otherwise pass as grey. Grey is
  // tested first, so a stored 3 selects grey and gives mode 1; if neither bit is set, 255 goes to
  // the driver.
  if (colourMode >= 0 && (colourMode & 1)) {
    CheckDlgButton(kGrey, BST_CHECKED);
    mode = 1;
  } else if (colourMode >= 0 && (colourMode & 2)) {
    CheckDlgButton(kColour, BST_CHECKED);
    mode = 2;
  }
  CComboBox* colours = &m_colours;
  if (drivers && drivers->isValideOfColor_VecterGraphis()) {
    for (const VectorColor& entry : drivers->get_ColorList(mode, resolution, twitter)) {
      const int row = colours->AddString(entry.name);
      colours->SetItemData(row, static_cast<DWORD_PTR>(entry.value));
      if (entry.value == colour) {
        colours->SetCurSel(row);
        m_colourName = entry.name;
      }
    }
  } else {
    enable(kColours, false);
  }
  updateVectorLabel();
  return TRUE;
}

// Stores the value kept with the row, not the row number, which depends on the driver's list and
// its sorting. GetCurSel gives -1 when nothing is selected.
void CKvGraphics_Vector::onColorSelected() {
  CComboBox* colours = &m_colours;
  const int row = colours->GetCurSel();
  if (row < 0 || !m_config) return;
  m_config->set_color(static_cast<int>(colours->GetItemData(row)));
  // The name is refreshed first because updateVectorLabel builds the caption from the stored
  // names, not from the controls.
  colours->GetLBText(row, m_colourName);
  updateVectorLabel();
}

void CKvGraphics_Vector::updateVectorLabel() {
  if (!m_config) return;
  CString label;
  // A name that was never matched is still empty and shows as an empty field, such as <抖动: >.
  // GetString is needed because Format takes plain character pointers for %s.
  label.Format(panelText(20299, L"矢量图形 <颜色: %s><分辨率: %s><抖动: %s>"), m_colourName.GetString(),
               m_resolutionName.GetString(), m_ditheringName.GetString());
  setNodeLabel(label, 32, false);
}
