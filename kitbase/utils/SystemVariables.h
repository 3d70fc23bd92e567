#pragma once
// System variables through the host, read and written one way by every
// component. Each call takes a trailing enabled flag: false fails the call
// with RTERROR at once, without asking the host, so that callers can switch
// a read or a write off with a condition of their own.
//
// Readers return RTNORM, or RTERROR for a null or empty name, a host
// failure or a value of another type; on RTERROR the output is untouched.
// Writers return the host's code unchanged (a write the host refuses is
// reported by the host's code).
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/CString.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <cstddef>

namespace jwutads {

KITBASE_API int getVar(const wchar_t* name, short& value, bool enabled);
// Reals, angles and orientations alike.
KITBASE_API int getVar(const wchar_t* name, double& value, bool enabled);
KITBASE_API int getVar(const wchar_t* name, CString& value, bool enabled);
KITBASE_API int getVar(const wchar_t* name, OdGePoint2d& value, bool enabled);
KITBASE_API int getVar(const wchar_t* name, OdGePoint3d& value, bool enabled);
KITBASE_API int getVar(const wchar_t* name, OdGeVector3d& value, bool enabled);

// A text variable copied into the caller's buffer, which must hold the
// whole text; RTERROR for a null buffer.
KITBASE_API int getVarS(const wchar_t* name, wchar_t* buffer, bool enabled);
// The same into a buffer of size characters (terminator included); a text
// that does not fit is RTERROR and the buffer is left as it was.
KITBASE_API int getVarS(const wchar_t* name, wchar_t* buffer, size_t size, bool enabled);

KITBASE_API int setVar(const wchar_t* name, short value, bool enabled);
KITBASE_API int setVar(const wchar_t* name, double value, bool enabled);
KITBASE_API int setVar(const wchar_t* name, CString& value, bool enabled);
// Written as a 2D point (third coordinate 0).
KITBASE_API int setVar(const wchar_t* name, OdGePoint2d& value, bool enabled);
KITBASE_API int setVar(const wchar_t* name, OdGePoint3d& value, bool enabled);

}  // namespace jwutads
