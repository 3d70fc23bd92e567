#pragma once
// The lines a multiline text shows, shared by its drawing and its explode.
#include <string>
#include <vector>

namespace oddb {

// Codes taken out: paragraphs ("\P", "\N") end lines, codes with a value up
// to ";" and switches show nothing, escaped characters show themselves,
// "\~" a space.
std::vector<std::wstring> mtextPlainLines(const std::wstring& text);

}  // namespace oddb
