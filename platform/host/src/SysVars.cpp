/*
 * Gives modules C-style access to the system variables by forwarding to the registry of the one
 * system object. The extended setter differs for a single name, PSTYLEMODE, which it writes to the
 * current document's database instead of the registry.
 */
#include <host/SysVars.h>

#include <host/Documents.h>
#include <host/System.h>

#include <drawing/DbDatabase.h>

#include <cwctype>
#include <string>

int kvedGetVar(const wchar_t* name, resbuf* out)
{
    return CJwSystem::instance()->sysVarRegistry().getVar(name, out);
}

int kvedSetVar(const wchar_t* name, const resbuf* value)
{
    return CJwSystem::instance()->sysVarRegistry().setVar(name, value);
}

namespace {

bool isPlotStyleMode(const wchar_t* name)
{
    // A null name becomes empty text, matches nothing and so goes on to the ordinary setter.
    std::wstring upper = name ? name : L"";
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    return upper == L"PSTYLEMODE";
}

// PSTYLEMODE is read-only at the command line; the plot style conversion
// switches it in the drawing's header.
int setPlotStyleMode(const resbuf* value)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    OdDbDatabase* database = manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
    // Without a current drawing, or with a value that isn't an integer, nothing is changed.
    if (!database || !value || (value->restype != RTSHORT && value->restype != RTLONG))
        return RTERROR;
    const long mode = value->restype == RTSHORT ? value->resval.rint : value->resval.rlong;
    // An integer other than 0 or 1 gets RTREJ, which tells it apart from the RTERROR above.
    if (mode != 0 && mode != 1)
        return RTREJ;
    database->setPSTYLEMODE(mode == 1);
    return RTNORM;
}

}  // namespace

int kvedSetVarEx(const wchar_t* name, const resbuf* value)
{
    if (isPlotStyleMode(name))
        return setPlotStyleMode(value);
    return kvedSetVar(name, value);
}
