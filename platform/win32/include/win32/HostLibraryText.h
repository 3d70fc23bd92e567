#pragma once
// A text of the host's resource library (zarnres) in the user's language,
// or `builtIn` when the library or the id is missing. The host's own lines
// read it (host/HostText.h), and so do the stand-ins' reports of what they
// were given: script lines a dialog could not use, what reading a drawing
// file repaired.
const wchar_t* zarnHostLibraryText(unsigned int id, const wchar_t* builtIn);

#include <string>

// The system's text of an error number (errno) in the user's language, as
// UTF-8: the host library's for the errors files meet, else strerror's.
std::string zarnSystemErrorText(int error);
