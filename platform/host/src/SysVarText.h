#pragma once
// System-variable values as the command line shows them and as users type
// them at SETVAR.
#include "SysVarValue.h"

#include <string>

namespace zarn::host {

// 5, 0.5, 1,2,3; a text as it is, or quoted.
std::wstring sysVarValueText(const SysVarValue& value, bool quoteText);

// Reads a typed value of the type; a text of "." is the empty text.
bool parseSysVarValue(const std::wstring& typed, short type, SysVarValue& value);

// The value of a variable; false for an unknown one.
bool readSysVar(const wchar_t* name, SysVarValue& value);

}  // namespace zarn::host
