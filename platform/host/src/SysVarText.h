#pragma once
// System-variable values as the command line shows them and as users type
// them at SETVAR.
#include "SysVarValue.h"

#include <string>

namespace zarn::host {

// The variables that hold a direction in radians but are shown and typed
// in the drawing's angle units (AUNITS, AUPREC), as users set them.
bool isAngleSysVar(const std::wstring& name);

// 5, 0.5, 1,2,3; a text as it is, or quoted; an angle variable's value in
// the drawing's angle units.
std::wstring sysVarValueText(const std::wstring& name, const SysVarValue& value, bool quoteText);

// Reads a typed value of the type; a text of "." is the empty text; an
// angle variable's value is read in the drawing's angle units.
bool parseSysVarValue(const std::wstring& name, const std::wstring& typed, short type, SysVarValue& value);

// The value of a variable; false for an unknown one.
bool readSysVar(const wchar_t* name, SysVarValue& value);

}  // namespace zarn::host
