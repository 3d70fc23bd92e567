#pragma once
// One value of a system variable, of the variable's result-buffer type.
#include <drawing/ResBuf.h>

#include <string>

namespace zarn::host {

struct SysVarValue {
    // RTSHORT, RTLONG, RTREAL, RTSTR, RTPOINT or RT3DPOINT; a module's
    // computed variable may also be an angle (RTANG) or orientation (RTORINT).
    short type = RTNONE;
    long long integer = 0;     // RTSHORT, RTLONG
    double real = 0.0;         // RTREAL, RTANG, RTORINT
    double point[3] = {0.0, 0.0, 0.0};  // RTPOINT (z unused), RT3DPOINT
    std::wstring text;         // RTSTR

    static SysVarValue ofShort(int value);
    static SysVarValue ofLong(long long value);
    static SysVarValue ofReal(double value);
    static SysVarValue ofText(const wchar_t* value);
    static SysVarValue ofPoint2(double x, double y);
    static SysVarValue ofPoint3(double x, double y, double z);

    bool isInteger() const { return type == RTSHORT || type == RTLONG; }
    bool isPoint() const { return type == RTPOINT || type == RT3DPOINT; }

    // Fills a caller's result buffer (a text is a new copy the buffer owns,
    // freed with the buffer by odutRelRb).
    bool toResbuf(resbuf* out) const;

    // The value a result buffer holds, taken as the type `wanted`: integers
    // of either width for integer types, integers and angles for reals, 2D
    // and 3D points for points. False when the buffer holds something else.
    static bool fromResbuf(const resbuf* in, short wanted, SysVarValue& value);
};

}  // namespace zarn::host
