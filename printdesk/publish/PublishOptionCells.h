#pragma once
// The cells of the publish option grids: a drop-down that tells its dialog
// of a user's change and can show "N/A" instead, the same listing DWF
// precision presets, a folder chosen by browsing, and text and password
// cells that keep their text while they show "N/A". Each is bound to entry
// 0 of a display property record that the dialog owns.
#include <kitbase/propgrid/PropGrid.h>

#include <mfc/Controls.h>

#include <vector>

class CKvDWFPrecision;
class CKvDwfPrecisionManager;

#pragma GCC visibility push(hidden)

// The text of a row that does not apply.
constexpr const wchar_t* kPublishNotApplicable = L"N/A";

class CKvPublishOptionComboobx : public CKvPropertyGenComboBox {
 public:
  typedef void (*ChangeCallback)(void* context);

  explicit CKvPublishOptionComboobx(CWnd* list);
  ~CKvPublishOptionComboobx() override;

  int GetValue() override;
  int showSubControl() override;
  int processSubControl(UINT id) override;
  void InitValue() override;

  void addString(const CString& text);
  void addStringWithData(const CString& text, DWORD_PTR data);
  // Selects in code: no callback.
  void setCurSel(int index);
  int getCurSel() const { return m_combo.m_hWnd ? m_combo.GetCurSel() : -1; }
  DWORD_PTR getCurData() const;
  CString getCurText() const;
  void setChangeCallback(ChangeCallback callback, void* context) {
    m_callback = callback;
    m_context = context;
  }
  // Not applicable: the value static instead of the drop-down, showing
  // "N/A" with showNA, else the selected item's text.
  void setNotApplicable(bool notApplicable, bool showNA = true);

 protected:
  ChangeCallback m_callback = nullptr;
  void* m_context = nullptr;
  int m_lastSelection = -1;  // the selection GetValue last took
};

class CKvPublishOptionPrecisionCombobox : public CKvPublishOptionComboobx {
 public:
  // What an item stands for: no preset, a preset, the preset manager.
  enum EntryKind { kNoPreset = 0, kPreset = 1, kManager = 3 };
  struct Entry {
    int kind;
    CKvDWFPrecision* preset;
  };

  explicit CKvPublishOptionPrecisionCombobox(CWnd* list);
  ~CKvPublishOptionPrecisionCombobox() override;

  void setManager(CKvDwfPrecisionManager* manager) { m_manager = manager; }
  // "None", the three built-in presets, the user's presets, then the command
  // that opens the preset manager; nothing without a manager.
  void fillPrecisions();
  // The preset of that item, else item 0 with no preset.
  void selectByIndex(int index);
  // The item of that very preset, else item 0 with no preset.
  void selectPrecision(const CKvDWFPrecision* preset);
  // The entry of an item; null outside the list.
  const Entry* entryAt(int index) const;
  CKvDWFPrecision* currentPreset() const { return m_current; }
  int currentIndex() const { return m_currentIndex; }

 private:
  void clearEntries();
  void append(const CString& text, int kind, CKvDWFPrecision* preset);
  void selectNone();

  CKvDwfPrecisionManager* m_manager = nullptr;
  int m_currentIndex = 0;
  CKvDWFPrecision* m_current = nullptr;
  std::vector<Entry*> m_entries;  // by item; owned
};

class CKvPropertyForderEditor : public CKvPropertyEditOButton {
 public:
  explicit CKvPropertyForderEditor(CWnd* list);
  ~CKvPropertyForderEditor() override;

  // Browses for a folder; 1 when one was chosen.
  int OnButton1Clk() override;
  void CreateControl() override;
  // Not applicable: "N/A" with the path kept for later; applicable: the
  // kept path back, the edit shown but disabled, the browse button enabled.
  void setNotApplicable(bool notApplicable);

  CString m_browseCaption;
  CString getRememberedPath() const { return m_rememberedPath; }

 private:
  void setRecordValue(const CString& text);
  CString m_rememberedPath;
};

class CKvPublishOptionEdit : public CKvPropertyEditPButton {
 public:
  explicit CKvPublishOptionEdit(CWnd* list);
  ~CKvPublishOptionEdit() override;

  // Not applicable: "N/A", the text typed last kept; applicable: that text back.
  void setNotApplicable(bool notApplicable);

 protected:
  CString m_savedText;
  int m_saved = 0;
};

class CKvPublishOptionPasswordEdit : public CKvPublishOptionEdit {
 public:
  static constexpr wchar_t kMaskCharacter = L'\x25CF';

  explicit CKvPublishOptionPasswordEdit(CWnd* list);
  ~CKvPublishOptionPasswordEdit() override;

  void InitValue() override;
  // Takes effect when the value is next shown.
  void setMasked(bool masked) { m_masked = masked ? 1 : 0; }
  bool isMasked() const { return m_masked != 0; }

 private:
  int m_masked = 0;
};

// The picture of the option dialogs (control 918), named by its bitmap resource.
class CKvPublishBitmapStatic : public CButton {
 public:
  ~CKvPublishBitmapStatic() override;
  void SetBitmapName(const wchar_t* name) { m_bitmapName = name ? name : L""; }
  CString GetBitmapName() const { return m_bitmapName; }
  // Loads the named bitmap; FALSE when the resource library has none.
  BOOL AutoLoad();
  bool isLoaded() const { return m_bitmap != nullptr; }

 private:
  CString m_bitmapName;
  HBITMAP m_bitmap = nullptr;
};

#pragma GCC visibility pop
