#pragma once
// The sections and escaped texts of INI-style files (sheet lists, DWF
// precision presets), and their values read whole.
#include <printcore/PrintcoreApi.h>

#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>

class PRINTCORE_API CKvIniFileReader {
 public:
  // Appends the names of the file's sections in file order: 5100, 5000 for
  // none (or no file), -5001 without memory, -5003 when they do not fit
  // into 10240 characters.
  int getInIFileSections(const wchar_t* fileName, CStringArray& names);
  // The same for the keys of one section, in file order.
  int getInIFileKeys(const wchar_t* fileName, const wchar_t* section, CStringArray& names);
  // The text with every "\U+XXXX" (or "\u+XXXX", four hex digits) made the
  // one UTF-16 code unit it names; an empty result for null.
  CString parseString(const wchar_t* text);
};

// The name as a section name that reads back as it was through
// getInIFileSections and parseString.
PRINTCORE_API CString escapeIniSectionName(const wchar_t* name);

// The value of the key (the default when the key or file is missing), read
// whole however long it is: paths and texts in these files can be longer
// than any fixed buffer.
PRINTCORE_API CString readIniText(const wchar_t* fileName, const wchar_t* section, const wchar_t* key,
                                  const wchar_t* defaultText);
