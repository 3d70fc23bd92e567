#pragma once
// The property cells whose value is chosen from a drop-down: plain texts,
// drawing colours, background colours, linetypes and lineweights. While the
// cell is not edited a value static shows the value; while it is focused
// and editable the drop-down itself sits in the value column.
#include <kitbase/propgrid/PropListItem.h>
#include <kitbase/propgrid/PropertyPickers.h>
#include <kitbase/propgrid/PropertyStatics.h>
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/KvUiComboBox.h>

#include <drawing/CmColor.h>
#include <drawing/DbObjectId.h>

// What every drop-down kind shares: the show and hide steps, the focus
// hand-over and the entry a value missing from the list was shown through.
class KITBASE_API CKvPropertyDropDownCell : public CPropListSubItem {
 public:
  explicit CKvPropertyDropDownCell(CWnd* list);
  ~CKvPropertyDropDownCell() override;

  void HideSubControl() override;
  int showSubControl() override;

  virtual void CreateControl() {}
  virtual void SetFocus();
  virtual void InitMultiComboBox();

  // The position of the entry added for a value the list lacks; -1 for none.
  int getExtraEntry() const { return m_extraEntry; }
  bool isFocusPending() const { return m_focusPending; }
  virtual CComboBox* dropDown() = 0;
  virtual CWnd* valueStatic() = 0;

 protected:
  // The drop-down in the list box with the cell's own id, and the value static.
  bool createDropDown(CComboBox& combo, DWORD style);
  void createStatic(CStatic& shown, const CString& text);
  // The static's background for the state, as the kinds set it.
  virtual void setStaticBackColor(COLORREF colour) = 0;
  // Adds text as the extra entry and selects it.
  void addExtraEntry(const CString& text);
  // Selects the entry of exactly that text, adding it as the extra entry when missing.
  void selectExactOrExtra(const CString& text);
  // The loading ending every kind shares.
  void finishLoading();
  bool selectingExtra();

  bool m_focusPending = true;
  bool m_fillPending = false;
  int m_extraEntry = -1;
  UINT m_dropDownId = 0;
};

class KITBASE_API CKvPropertyGenComboBox : public CKvPropertyDropDownCell {
 public:
  explicit CKvPropertyGenComboBox(CWnd* list);
  ~CKvPropertyGenComboBox() override;

  int GetValue() override;
  int processSubControl(UINT id) override;
  void InitValue() override;

  virtual bool CheckValue() { return true; }
  virtual void AddOleVariant(const CString& text);
  void CreateControl() override;
  // Fills the list before first use; the plain kind adds nothing.
  virtual int getAllInfo() { return 1; }
  void InitMultiComboBox() override;

  CComboBox* dropDown() override { return &m_combo; }
  CWnd* valueStatic() override { return &m_static; }
  CKvUiComboBox& getComboBox() { return m_combo; }
  CKvCStringStatic& getValueStatic() { return m_static; }

 protected:
  void setStaticBackColor(COLORREF colour) override { m_static.setBackColor(colour); }
  // The selected entry's text into the value static.
  void showSelectedText();

  CKvUiComboBox m_combo;
  CKvCStringStatic m_static;
};

class KITBASE_API CKvPropertyColorComboBox : public CKvPropertyDropDownCell {
 public:
  explicit CKvPropertyColorComboBox(CWnd* list);
  ~CKvPropertyColorComboBox() override;

  int GetValue() override;
  int processSubControl(UINT id) override;
  void InitValue() override;
  void CreateControl() override;
  void InitMultiComboBox() override;

  OdCmColor getLayerColor(bool* vpOverride) const;
  CComboBox* dropDown() override { return &m_combo; }
  CWnd* valueStatic() override { return &m_static; }
  CKvPropertyTrueColorCombobox& getComboBox() { return m_combo; }

 protected:
  void setStaticBackColor(COLORREF colour) override { m_static.setBackColor(colour); }
  // The entry of the colour, added to the recent colours when missing.
  void selectColor(const OdCmColor& color);
  // The entry showing the colour of an index (256 ByLayer, 0 ByBlock, 257
  // none); none selected for a number that is no index.
  void selectColorIndex(int index);
  // The list adds its colours before its picker entry, so the extra entry,
  // added after that, stays the last one while colours come in.
  void followExtraEntry();

  CKvPropertyTrueColorCombobox m_combo;
  CKvColorStatic m_static;
};

class KITBASE_API CKvPropertyBkgColorComboBox : public CKvPropertyColorComboBox {
 public:
  explicit CKvPropertyBkgColorComboBox(CWnd* list);
  ~CKvPropertyBkgColorComboBox() override;

  int GetValue() override;
  int processSubControl(UINT id) override;
  void InitValue() override;
};

class KITBASE_API CKvPropertyLineTypeComboBox : public CKvPropertyDropDownCell {
 public:
  explicit CKvPropertyLineTypeComboBox(CWnd* list);
  ~CKvPropertyLineTypeComboBox() override;

  int GetValue() override;
  int processSubControl(UINT id) override;
  void InitValue() override;
  void CreateControl() override;

  OdDbObjectId getLayerLineType(bool* vpOverride) const;
  CComboBox* dropDown() override { return &m_combo; }
  CWnd* valueStatic() override { return &m_static; }
  CKvUiPropertyLineTypeCombobox& getComboBox() { return m_combo; }

 protected:
  void setStaticBackColor(COLORREF colour) override { m_static.setBackColor(colour); }

  CKvUiPropertyLineTypeCombobox m_combo;
  CKvLineTypeStatic m_static;
};

class KITBASE_API CKvPropertyLineWeightComboBox : public CKvPropertyDropDownCell {
 public:
  // The drop-down's default entry.
  enum { kDefaultEntry = 2 };

  explicit CKvPropertyLineWeightComboBox(CWnd* list);
  ~CKvPropertyLineWeightComboBox() override;

  int GetValue() override;
  int processSubControl(UINT id) override;
  void InitValue() override;
  void CreateControl() override;

  int getCurrentLayerWeight(bool* vpOverride) const;
  CComboBox* dropDown() override { return &m_combo; }
  CWnd* valueStatic() override { return &m_static; }
  CKvUiPropertyLineWeightCombobox& getComboBox() { return m_combo; }

 protected:
  void setStaticBackColor(COLORREF colour) override { m_static.setBackColor(colour); }

  CKvUiPropertyLineWeightCombobox m_combo;
  CKvLineWeightStatic m_static;
};
