#include "Arguments.h"

#include <win32/Utf16.h>

namespace zarn {

const char* const kUsage =
    "usage: zarn [--verbose] [--modules NAME,...] [--open DRAWING] [SCRIPT]\n"
    "Runs the commands of SCRIPT, or of standard input, in the host stand-in.\n"
    "A script file runs as a script (CMDACTIVE 4); standard input counts as typed.\n"
    "HELP (or ?) at \"Command: \" lists the commands and the modules they belong to.\n"
    "Exit status: 0 when every line ran; 1 after an unknown command, a drawing\n"
    "that could not be opened, a file that could not be written, or input that\n"
    "ran out inside a command or a dialog (the last line on standard error says which).\n"
    "  --modules NAME,...  load these modules instead of the build's (\"\" loads none)\n"
    "  --open DRAWING      start with this drawing instead of a new one\n"
    "  --verbose           name each module as it is loaded and unloaded\n"
    "  -h, --help          show this help\n";

namespace {

std::vector<std::wstring> splitModuleList(const std::string& list)
{
    std::vector<std::wstring> names;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        if (comma > start)
            names.push_back(zarnFromUtf8(list.substr(start, comma - start)));
        start = comma + 1;
    }
    return names;
}

}  // namespace

bool parseArguments(int argc, const char* const* argv, Arguments& arguments, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            arguments.help = true;
        } else if (argument == "--verbose") {
            arguments.verbose = true;
        } else if (argument == "--modules") {
            if (i + 1 == argc) {
                error = "--modules needs a list of module names";
                return false;
            }
            arguments.modules = splitModuleList(argv[++i]);
        } else if (argument.rfind("--modules=", 0) == 0) {
            arguments.modules = splitModuleList(argument.substr(10));
        } else if (argument == "--open") {
            if (i + 1 == argc) {
                error = "--open needs a drawing file";
                return false;
            }
            arguments.drawingPath = argv[++i];
        } else if (argument.rfind("--open=", 0) == 0) {
            arguments.drawingPath = argument.substr(7);
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else if (arguments.scriptPath) {
            error = "only one script can run";
            return false;
        } else {
            arguments.scriptPath = argument;
        }
    }
    return true;
}

}  // namespace zarn
