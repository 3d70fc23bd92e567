/*
 * Builds typed values and carries them into and out of result buffers. The type field decides
 * which member counts, so each builder sets the type together with its member and leaves the
 * others at their defaults. Writing to a buffer follows the value's own type, while reading
 * follows the type the caller wants and converts where nothing but a z is lost.
 */
#include "SysVarValue.h"

namespace zarn::host {

SysVarValue SysVarValue::ofShort(int value)
{
    SysVarValue v;
    v.type = RTSHORT;
    v.integer = value;
    return v;
}

SysVarValue SysVarValue::ofLong(long long value)
{
    SysVarValue v;
    v.type = RTLONG;
    v.integer = value;
    return v;
}

SysVarValue SysVarValue::ofReal(double value)
{
    SysVarValue v;
    v.type = RTREAL;
    v.real = value;
    return v;
}

SysVarValue SysVarValue::ofText(const wchar_t* value)
{
    SysVarValue v;
    v.type = RTSTR;
    // A null pointer becomes the empty text, since a std::wstring can't be assigned from null.
    v.text = value ? value : L"";
    return v;
}

SysVarValue SysVarValue::ofPoint2(double x, double y)
{
    SysVarValue v;
    v.type = RTPOINT;
    v.point[0] = x;
    v.point[1] = y;
    return v;
}

SysVarValue SysVarValue::ofPoint3(double x, double y, double z)
{
    SysVarValue v;
    v.type = RT3DPOINT;
    v.point[0] = x;
    v.point[1] = y;
    v.point[2] = z;
    return v;
}

bool SysVarValue::toResbuf(resbuf* out) const
{
    if (!out)
        return false;
    switch (type) {
    case RTSHORT:
        out->resval.rint = static_cast<short>(integer);
        break;
    case RTLONG:
        out->resval.rlong = static_cast<OdInt32>(integer);
        break;
    case RTREAL:
    case RTANG:
    case RTORINT:
        out->resval.rreal = real;
        break;
    case RTPOINT:
        out->resval.rpoint[0] = point[0];
        out->resval.rpoint[1] = point[1];
        // Clears z so that code reading all three coordinates doesn't pick up what the buffer held
        // before.
        out->resval.rpoint[2] = 0.0;
        break;
    case RT3DPOINT:
        for (int i = 0; i < 3; ++i)
            out->resval.rpoint[i] = point[i];
        break;
    case RTSTR: {
        // The buffer needs its own copy, because this value's string may be gone before the buffer
        // is released.
        OdChar* copy = odutNewString(text.c_str());
        if (!copy)
            return false;
        out->resval.rstring = copy;
        break;
    }
    default:
        return false;
    }
    // Set last, so a failed call leaves the buffer's old type in place.
    out->restype = type;
    return true;
}

bool SysVarValue::fromResbuf(const resbuf* in, short wanted, SysVarValue& value)
{
    if (!in)
        return false;
    const short given = in->restype;
    SysVarValue result;
    result.type = wanted;
    switch (wanted) {
    case RTSHORT:
    case RTLONG:
        // Reals are refused rather than rounded: a buffer holding 5.0 gives false when an integer
        // is wanted.
        if (given == RTSHORT)
            result.integer = in->resval.rint;
        else if (given == RTLONG)
            result.integer = in->resval.rlong;
        else
            return false;
        break;
    case RTREAL:
    case RTANG:
    case RTORINT:
        // The three real types share one member, so they stand in for each other; a short 3 read
        // as RTREAL gives 3.0.
        if (given == RTREAL || given == RTANG || given == RTORINT)
            result.real = in->resval.rreal;
        else if (given == RTSHORT)
            result.real = in->resval.rint;
        else if (given == RTLONG)
            result.real = in->resval.rlong;
        else
            return false;
        break;
    case RTPOINT:
    case RT3DPOINT:
        if (given != RTPOINT && given != RT3DPOINT)
            return false;
        result.point[0] = in->resval.rpoint[0];
        result.point[1] = in->resval.rpoint[1];
        // z counts only when both sides are 3D: 1,2,3 read as RTPOINT gives 1,2,0, and a 2D
        // buffer's third coordinate is never read.
        result.point[2] = (given == RT3DPOINT && wanted == RT3DPOINT) ? in->resval.rpoint[2] : 0.0;
        break;
    case RTSTR:
        if (given != RTSTR)
            return false;
        result.text = in->resval.rstring ? in->resval.rstring : L"";
        break;
    default:
        return false;
    }
    value = result;
    return true;
}

}  // namespace zarn::host
