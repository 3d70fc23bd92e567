#pragma once
// zarn's command line: zarn [--verbose] [--modules NAME,...] [--open DRAWING] [SCRIPT]
#include <optional>
#include <string>
#include <vector>

namespace zarn {

struct Arguments {
    bool help = false;
    bool verbose = false;   // modules loaded and unloaded are named
    // The modules to load instead of the build's; an empty list loads none.
    std::optional<std::vector<std::wstring>> modules;
    std::optional<std::string> drawingPath;  // none: a new drawing
    std::optional<std::string> scriptPath;   // none: standard input
};

// False with a message, in the user's language, for arguments that make
// no sense.
bool parseArguments(int argc, const char* const* argv, Arguments& arguments, std::string& error);

// What --help shows, in the user's language (UTF-8).
std::string usageText();

}  // namespace zarn
