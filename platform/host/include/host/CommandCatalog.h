#pragma once
// The commands a user can type, as HELP lists them: those modules put on
// the command stack (with the module their function lies in), the host's
// own, and the commands of modules still to come, which the host holds in
// their place (each answers "Command NAME is not available yet.") until a
// module registers the name itself.
#include <string>
#include <vector>

struct ZarnCatalogEntry {
    std::wstring name;         // the global name, upper case
    std::wstring localName;    // the user's name when it differs, else empty
    std::wstring module;       // "zarn" for the host's own commands
    bool notAvailable = false; // answers "Command NAME is not available yet."
};

// Sorted by name; a name on the command stack hides the host's.
std::vector<ZarnCatalogEntry> zarnCommandCatalog();

// A module tells the host that a command it registers only answers "Command
// NAME is not available yet." (its body is still to come); false takes it back.
void zarnSetCommandNotAvailable(const wchar_t* globalName, bool notAvailable = true);
bool zarnCommandNotAvailable(const wchar_t* globalName);

// The stand-in commands of modules still to come (material, light,
// shadekit); null when the name is not one of them.
struct HostCommand;
const HostCommand* zarnFindPlannedCommand(const wchar_t* name);
