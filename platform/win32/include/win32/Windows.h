#pragma once
// Everything of the Windows API stand-in.
#include <win32/Types.h>

#include <win32/Environment.h>
#include <win32/Files.h>
#include <win32/Format.h>
#include <win32/Gdi.h>
#include <win32/GdiFonts.h>
#include <win32/LastError.h>
#include <win32/Module.h>
#include <win32/Profile.h>
#include <win32/Registry.h>
#include <win32/Resources.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>
