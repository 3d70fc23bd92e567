/*
 * Makes three heap fonts from the stock GUI font, differing only in weight; the caller owns them
 * until deletePropertyFonts deletes them.
 */
#include <kitbase/propgrid/PropertyFonts.h>

void createPropertyFonts(CFont*& normal, CFont*& bold, CFont*& thin) {
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  normal = new CFont;
  normal->CreateFontIndirect(&font);
  font.lfWeight = 700;
  bold = new CFont;
  bold->CreateFontIndirect(&font);
  font.lfWeight = 50;
  thin = new CFont;
  thin->CreateFontIndirect(&font);
}

void deletePropertyFonts(CFont*& normal, CFont*& bold, CFont*& thin) {
  delete normal;
  delete bold;
  delete thin;
  // Nulled so that a second call deletes nothing.
  normal = bold = thin = nullptr;
}
