#pragma once
// Telling the host why a check refused a profile (see
// <drawing/ModelerMessages.h>): the text is an id of the host's library
// with its built-in English.

namespace zmod {

void tellCheckMessage(bool display, unsigned id, const wchar_t* builtIn);

}  // namespace zmod
