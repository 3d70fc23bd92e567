#pragma once
// A text of sculptor: its string id in sculptor's resource library (or, for
// keyword lists, in the host keyword library) with the built-in default
// used when the library or the id is missing. Each command's text table
// names it in its own namespace.

#pragma GCC visibility push(hidden)

namespace sculptortext {

struct Text {
  unsigned id;
  const wchar_t* builtIn;
};

}  // namespace sculptortext

#pragma GCC visibility pop
