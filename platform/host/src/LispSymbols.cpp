/*
 * Holds LISP variables in one table for the whole process, not one for each document, under
 * upper-case names. The table owns its values: putting a symbol stores a duplicate and getting it
 * hands out another, so callers hold no pointer into the table.
 */
#include <host/LispSymbols.h>

#include <cwctype>
#include <map>
#include <memory>
#include <string>

namespace {

struct ResBufListDeleter {
    void operator()(resbuf* list) const { odutRelRb(list); }
};
using OwnedList = std::unique_ptr<resbuf, ResBufListDeleter>;

std::map<std::wstring, OwnedList>& symbols()
{
    static std::map<std::wstring, OwnedList> table;
    return table;
}

// LISP reads symbol names without regard to case.
std::wstring symbolKey(const wchar_t* name)
{
    std::wstring key(name);
    for (wchar_t& c : key)
        c = static_cast<wchar_t>(std::towupper(c));
    return key;
}

bool isName(const wchar_t* name)
{
    return name && *name;
}

}  // namespace

int kvedGetSym(const wchar_t* name, resbuf** value)
{
    if (!isName(name) || !value)
        return RTERROR;
    const auto found = symbols().find(symbolKey(name));
    // An unset symbol reads as nil and not as an error; either way the list handed out is the
    // caller's to release.
    resbuf* copy = found != symbols().end() ? odutRbDup(found->second.get()) : odutNewRb(RTNIL);
    if (!copy)
        return RTERROR;
    *value = copy;
    return RTNORM;
}

int kvedPutSym(const wchar_t* name, const resbuf* value)
{
    if (!isName(name))
        return RTERROR;
    const std::wstring key = symbolKey(name);
    // Storing nil removes the symbol, so kvedGetSym answers the same as for one never set.
    if (!value || value->restype == RTNIL) {
        symbols().erase(key);
        return RTNORM;
    }
    OwnedList copy(odutRbDup(value));
    if (!copy)
        return RTERROR;
    symbols()[key] = std::move(copy);
    return RTNORM;
}

namespace zarn::host {

void clearLispSymbols()
{
    symbols().clear();
}

}  // namespace zarn::host
