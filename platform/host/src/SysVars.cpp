#include <host/SysVars.h>

#include <host/System.h>

int kvedGetVar(const wchar_t* name, resbuf* out)
{
    return CJwSystem::instance()->sysVarRegistry().getVar(name, out);
}

int kvedSetVar(const wchar_t* name, const resbuf* value)
{
    return CJwSystem::instance()->sysVarRegistry().setVar(name, value);
}

int kvedSetVarEx(const wchar_t* name, const resbuf* value)
{
    return kvedSetVar(name, value);
}
