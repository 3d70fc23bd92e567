#pragma once
// The light commands' texts: prompts and messages from sculptor's resource
// library (through spacekit), keyword lists from the host keyword library,
// each with its built-in default.
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

OdString lightText(unsigned id, const wchar_t* defaultText);
OdString lightKeywords(unsigned id, const wchar_t* defaultText);

#pragma GCC visibility pop
