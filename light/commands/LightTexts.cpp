/*
 * Loads each text by its number through ResText, with the caller's default at hand, and returns it
 * as an OdString.
 */
#include "commands/LightTexts.h"

#include <moduleframe/ResText.h>
#include <spacekit/ResourceHandle.h>

HINSTANCE moduleResourceHandle() { return g_ResourceHandle(); }

OdString lightText(unsigned id, const wchar_t* defaultText) {
  ResText text(id, defaultText);
  return OdString(text.load());
}

OdString lightKeywords(unsigned id, const wchar_t* defaultText) {
  ResText text(id, defaultText);
  return OdString(text.loadKeyword());
}
