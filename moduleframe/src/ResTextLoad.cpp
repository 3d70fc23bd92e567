// Apart from ResText.cpp, so that a module fetching only keywords need not
// define moduleResourceHandle.
#include <moduleframe/ResText.h>

const wchar_t* ResText::load() { return fetch(moduleResourceHandle()); }
