#pragma once
// The fonts the property grid and the property tree draw with: the GUI
// font as it is, bold (category rows, changed values) and thin.
#include <mfc/GdiObjects.h>

#pragma GCC visibility push(hidden)

void createPropertyFonts(CFont*& normal, CFont*& bold, CFont*& thin);
void deletePropertyFonts(CFont*& normal, CFont*& bold, CFont*& thin);

#pragma GCC visibility pop
