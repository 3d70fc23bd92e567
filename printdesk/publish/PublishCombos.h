#pragma once
// The owner-drawn drop-downs beside the publish sheet list: the page setup
// of a sheet (an icon before each name) and the DWF precision preset, whose
// list holds "None", the standard presets, the user's presets and the
// command that opens the preset manager, with separators that cannot be
// chosen.
#include <mfc/Controls.h>
#include <mfc/MessageMap.h>

#include <vector>

class CKvDWFPrecision;
class CKvDwfPrecisionManager;

#pragma GCC visibility push(hidden)

// Selects item 0, then the first item whose data is `data`.
void selectComboByItemData(CComboBox& combo, DWORD_PTR data);

class CKvPlotSettingCombox : public CComboBox {
  DECLARE_DYNAMIC(CKvPlotSettingCombox)

 public:
  ~CKvPlotSettingCombox() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

 protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()

 private:
  HICON m_icon = nullptr;
};

class CKvUiPrecisionComboBox : public CComboBox {
 public:
  enum EntryKind { kNoPreset = 0, kPreset = 1, kSeparator = 2, kManager = 3 };
  struct Entry {
    int kind;
    CKvDWFPrecision* preset;
  };

  ~CKvUiPrecisionComboBox() override;

  void fill(const CKvDwfPrecisionManager& manager);
  // The item of that preset, else "None" with no current preset.
  void select(const CKvDWFPrecision* preset);
  const Entry* entryAt(int index) const;
  CKvDWFPrecision* currentPreset() const { return m_current; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnCloseUp();
  DECLARE_MESSAGE_MAP()

 private:
  void clearEntries();
  void append(const CString& text, int kind, CKvDWFPrecision* preset);

  std::vector<Entry*> m_entries;  // by item; owned
  CKvDWFPrecision* m_current = nullptr;
  int m_currentIndex = 0;
};

#pragma GCC visibility pop
