#pragma once
// Two owner-drawn lists that draw their own items: named colours with a
// swatch before each name (the light colour presets of a light's row), and
// plain names after an empty square (dimension styles).
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/KvUiComboBox.h>

#include <drawing/CmColor.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

// Item i is the name of colour i as long as items come and go only through
// AddColor and DeleteColor and the list is not sorted.
class KITBASE_API CKvLightColorCombobox : public CKvUiComboBox {
 public:
  // Appends the colour and an item of its name; nothing without a window,
  // so that the colours and the items never part.
  void AddColor(const OdCmColor& color);
  // Removes the colour and the item at index; other indexes change nothing.
  void DeleteColor(int index);
  // The selected item's colour; a default colour without a selection or
  // for an item that has no colour.
  OdCmColor GetCurColor() const;
  // Selects the first item of an equal colour; -1 and no change when none.
  int SetCurSelByColor(const OdCmColor& color);
  // Selects the first item whose colour name matches without regard to
  // case; -1 and no change when none.
  int SetCurSelByName(const OdString& name);
  int GetColorCount() const { return static_cast<int>(m_colors.size()); }
  const OdCmColor& GetColorAt(int index) const { return m_colors[static_cast<unsigned>(index)]; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT item) override;

  // What a swatch of the colour shows on screen: its own red, green and blue.
  static COLORREF swatchColor(const OdCmColor& color);

 private:
  OdArray<OdCmColor> m_colors;
};

class KITBASE_API CKvDimStyleCombobox : public CKvUiComboBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT item) override;
};
