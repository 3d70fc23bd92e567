#pragma once
// The property cell of a light's colour: a list of the standard light
// colours with a button beside it while the row is focused, a swatch and
// the colour's name in the value static otherwise. The value is the
// colour's name.
#include <kitbase/propgrid/LightColorCombobox.h>
#include <kitbase/propgrid/PropertyButton.h>
#include <kitbase/propgrid/PropertyComboCells.h>
#include <kitbase/utils/KitbaseApi.h>

class KITBASE_API CKvPropertyComboboxButton : public CKvPropertyDropDownCell {
 public:
  explicit CKvPropertyComboboxButton(CWnd* list);
  ~CKvPropertyComboboxButton() override;

  int GetValue() override;
  int OnButton1Clk() override { return 0; }
  void HideSubControl() override;
  int showSubControl() override;
  int processSubControl(UINT id) override;
  void InitValue() override;

  void CreateControl() override;
  // Adds the standard light colours, the first also into the value static.
  virtual int getAllInfo();
  // Places the list and, at its right, the square button within rect.
  virtual void OnSize(CRect rect);
  void SetFocus() override;
  void InitMultiComboBox() override;

  CComboBox* dropDown() override { return &m_combo; }
  CWnd* valueStatic() override { return &m_static; }
  CKvLightColorCombobox& getComboBox() { return m_combo; }
  CKvCStringStatic& getValueStatic() { return m_static; }
  CKvPropertyButton& getButton() { return m_button; }

 protected:
  void setStaticBackColor(COLORREF colour) override { m_static.setBackColor(colour); }
  // The name the list shows: the selected colour's, or the text of the
  // entry added for a value the list lacks.
  CString currentName() const;
  // The shown name and its colour into the value static.
  void showCurrent();

  CKvLightColorCombobox m_combo;
  CKvCStringStatic m_static;
  CKvPropertyButton m_button;
  UINT m_buttonId = 0;
};
