/*
 * Puts a hyphen before a text; empty text gives the hyphen alone.
 */
#include <sculptor/frame/jigs/HyphenPrefixed.h>

CString hyphenPrefixed(const CString& text) {
  return CString(L"-") + text;
}
