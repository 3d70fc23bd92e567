/*
 * Turns system-variable values into command-line text and typed text back into values, and fetches
 * them from the host's registry. Both conversions first send a real-valued angle variable through
 * the drawing's angle units, then choose by type. Parsing a point also reads LASTPOINT through the
 * same registry reader. The parser and the reader write the caller's value only on success, so a
 * refused input leaves it as it was.
 */
#include "SysVarText.h"

#include "InputParsing.h"
#include "TextUtil.h"

#include <host/NumberText.h>
#include <host/System.h>

namespace zarn::host {

bool isAngleSysVar(const std::wstring& name)
{
    return equalsNoCase(name, L"ANGBASE") || equalsNoCase(name, L"SNAPANG");
}

std::wstring sysVarValueText(const std::wstring& name, const SysVarValue& value, bool quoteText)
{
    if (isAngleSysVar(name) && value.type == RTREAL) {
        // If the conversion fails, control falls through to the switch and the stored number is
        // shown as a plain real.
        wchar_t text[64] = {};
        if (kvdbAngToS(value.real, -1, -1, text) == RTNORM)
            return text;
    }
    switch (value.type) {
    case RTSHORT:
    case RTLONG:
        return std::to_wstring(value.integer);
    case RTREAL:
    case RTANG:
    case RTORINT:
        return shortestReal(value.real);
    case RTSTR:
        return quoteText ? L"\"" + value.text + L"\"" : value.text;
    case RTPOINT:
        return shortestReal(value.point[0]) + L"," + shortestReal(value.point[1]);
    case RT3DPOINT:
        return shortestReal(value.point[0]) + L"," + shortestReal(value.point[1]) + L","
            + shortestReal(value.point[2]);
    default:
        return std::wstring();
    }
}

bool parseSysVarValue(const std::wstring& name, const std::wstring& typed, short type, SysVarValue& value)
{
    SysVarValue result;
    result.type = type;
    if (isAngleSysVar(name) && type == RTREAL) {
        if (kvdbAngToF(typed.c_str(), -1, &result.real) != RTNORM)
            return false;
        value = result;
        return true;
    }
    switch (type) {
    case RTSHORT:
    case RTLONG:
        if (!parseInteger(typed, result.integer))
            return false;
        break;
    case RTREAL:
        if (!parseReal(typed, result.real))
            return false;
        break;
    case RTSTR:
        result.text = typed == L"." ? std::wstring() : typed;
        break;
    case RTPOINT:
    case RT3DPOINT: {
        PointInputContext context;
        SysVarValue last;
        // Fetched for each point, so the parser gets the current last point; if the read fails,
        // the context keeps its initial one.
        if (readSysVar(L"LASTPOINT", last))
            context.lastPoint = {last.point[0], last.point[1], last.point[2]};
        Point3 point;
        if (!parsePoint(typed, context, point))
            return false;
        result.point[0] = point.x;
        result.point[1] = point.y;
        // A 2D variable drops a typed z: 1,2,3 is stored as 1,2,0.
        result.point[2] = type == RT3DPOINT ? point.z : 0.0;
        break;
    }
    default:
        return false;
    }
    value = result;
    return true;
}

bool readSysVar(const wchar_t* name, SysVarValue& value)
{
    resbuf* buffer = odutNewRb(RTNONE);
    if (!buffer)
        return false;
    // Passing the buffer's own type as the wanted one means no conversion takes place. The text is
    // copied into the value here, before the buffer that holds it is released.
    const bool read = CJwSystem::instance()->sysVarRegistry().getVar(name, buffer) == RTNORM
        && SysVarValue::fromResbuf(buffer, buffer->restype, value);
    odutRelRb(buffer);
    return read;
}

}  // namespace zarn::host
