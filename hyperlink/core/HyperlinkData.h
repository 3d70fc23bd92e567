#pragma once
// The hyperlink record every command and dialog of the library passes
// around. Its layout is part of the library's interface: keep the order.
#include <mfc/CString.h>

#include <cstdint>

struct HyperlinkData {
  CString description;    // the text shown for the link
  CString subLocation;    // a named location in the target: "view,layout"
  CString name;           // the address: a file path, a web address or a "mailto:" link
  CString displayString;  // the drawing library's display string; read, never written back
  int32_t flags = 0;      // 1 asks for drawing links to be turned into DWF links
  int32_t nestedLevel = 0;
  int32_t isOutermost = 0;
  int32_t spare = 4;      // only copied
};
