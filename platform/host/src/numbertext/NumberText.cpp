/*
 * Turns lengths and angles into text and typed text back into numbers, in the drawing's units. The
 * unit is settled first, from the argument or, for -1, from a system variable; the formatter or
 * parser then works in it, and an empty optional becomes RTERROR or false. The raw angle
 * functions, and bearings in readTypedAngle, also apply ANGBASE and ANGDIR, which relate a
 * direction in the drawing to the angle a user reads. System variables are read anew on each call.
 */
#include <host/NumberText.h>

#include "AngleFormat.h"
#include "AngleParse.h"
#include "LinearFormat.h"
#include "LinearParse.h"
#include "TypedInput.h"

#include <host/SysVars.h>

#include <cwchar>
#include <optional>
#include <string>

namespace {

using namespace zarn::host;

std::optional<short> shortVariable(const wchar_t* name)
{
    resbuf value{};
    // The union member is read only once restype says it holds a short; a variable of another type
    // counts as unreadable.
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RTSHORT)
        return std::nullopt;
    return value.resval.rint;
}

std::optional<double> realVariable(const wchar_t* name)
{
    resbuf value{};
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RTREAL)
        return std::nullopt;
    return value.resval.rreal;
}

// A unit or precision argument; -1 stands for the drawing's variable.
std::optional<int> argumentOr(int argument, const wchar_t* variable)
{
    // Other values go on as given, even negative ones; linearUnit and angleUnit check the range of
    // a unit afterwards.
    if (argument != -1)
        return argument;
    const std::optional<short> current = shortVariable(variable);
    return current ? std::optional<int>(*current) : std::nullopt;
}

// Settings that shape the text but have a plain meaning when unreadable.
NumberStyle styleWith(int precision)
{
    NumberStyle style;
    style.precision = precision;
    // An unreadable DIMZIN or UNITMODE counts as 0 and does not fail the call, unlike an
    // unreadable unit or precision.
    style.dimzin = shortVariable(L"DIMZIN").value_or(0);
    style.compact = shortVariable(L"UNITMODE").value_or(0) == 1;
    return style;
}

int copyNumberText(const std::optional<std::wstring>& text, wchar_t* buffer, size_t size)
{
    // The size counts characters with the terminator: "12.5" needs 5. A text that does not fit is
    // refused whole and the buffer stays untouched.
    if (!text || text->size() + 1 > size)
        return RTERROR;
    std::wmemcpy(buffer, text->c_str(), text->size() + 1);
    return RTNORM;
}

std::optional<LinearUnit> linearUnit(int argument)
{
    const std::optional<int> unit = argumentOr(argument, L"LUNITS");
    // The range is checked before the cast, so the result is one of the named modes.
    return unit && isLinearUnit(*unit) ? std::optional<LinearUnit>(static_cast<LinearUnit>(*unit)) : std::nullopt;
}

std::optional<AngleUnit> angleUnit(int argument)
{
    const std::optional<int> unit = argumentOr(argument, L"AUNITS");
    return unit && isAngleUnit(*unit) ? std::optional<AngleUnit>(static_cast<AngleUnit>(*unit)) : std::nullopt;
}

std::optional<TypedAngle> typedAngle(const wchar_t* text, int unitArgument)
{
    const std::optional<AngleUnit> unit = angleUnit(unitArgument);
    if (!text || !unit)
        return std::nullopt;
    return parseAngle(text, *unit);
}

// ANGBASE and ANGDIR: the direction of a typed zero and the sense of
// growing angles.
struct DrawingAngleSettings {
    double base = 0.0;
    bool clockwise = false;
};

DrawingAngleSettings drawingAngleSystem()
{
    return {realVariable(L"ANGBASE").value_or(0.0), shortVariable(L"ANGDIR").value_or(0) == 1};
}

}  // namespace

int kvdbRToS(double value, int unitArgument, int precisionArgument, wchar_t* buffer, size_t size)
{
    const std::optional<LinearUnit> unit = linearUnit(unitArgument);
    const std::optional<int> precision = argumentOr(precisionArgument, L"LUPREC");
    if (!buffer || size == 0 || !unit || !precision)
        return RTERROR;
    return copyNumberText(formatLinear(value, LinearStyle{styleWith(*precision), *unit}), buffer, size);
}

int kvdbAngToS(double radians, int unitArgument, int precisionArgument, wchar_t* buffer, size_t size)
{
    const std::optional<AngleUnit> unit = angleUnit(unitArgument);
    const std::optional<int> precision = argumentOr(precisionArgument, L"AUPREC");
    if (!buffer || size == 0 || !unit || !precision)
        return RTERROR;
    return copyNumberText(formatAngle(radians, AngleStyle{styleWith(*precision), *unit}), buffer, size);
}

int kvdbDisToF(const wchar_t* text, int unitArgument, double* result)
{
    const std::optional<LinearUnit> unit = linearUnit(unitArgument);
    // The null test has to come before parseLinear, whose string view would read through the
    // pointer.
    if (!text || !result || !unit)
        return RTERROR;
    const std::optional<double> value = parseLinear(text, *unit);
    if (!value)
        return RTERROR;
    *result = *value;
    return RTNORM;
}

int kvdbAngToF(const wchar_t* text, int unit, double* result)
{
    const std::optional<TypedAngle> angle = typedAngle(text, unit);
    if (!angle || !result)
        return RTERROR;
    *result = angle->radians;
    return RTNORM;
}

int kvdbAngToF2(const wchar_t* text, int unit, double* result)
{
    return kvdbAngToF(text, unit, result);
}

int kvdbRawAngToF(const wchar_t* text, int unit, double* result)
{
    const std::optional<TypedAngle> angle = typedAngle(text, unit);
    if (!angle || !result)
        return RTERROR;
    // A bearing already names a direction, so base and sense apply only to other angles. With
    // ANGBASE at 90 degrees and ANGDIR clockwise, a typed 30 gives 90 - 30 = 60 degrees. The sum
    // is not brought back into one turn.
    const DrawingAngleSettings angles = drawingAngleSystem();
    *result = angle->bearing ? angle->radians
                             : angles.base + (angles.clockwise ? -angle->radians : angle->radians);
    return RTNORM;
}

int kvdbRawAngToS(double radians, int unit, int precision, wchar_t* buffer, size_t size)
{
    const DrawingAngleSettings angles = drawingAngleSystem();
    // Reverses kvdbRawAngToF for a plain angle: with ANGBASE at 90 degrees and clockwise angles, a
    // direction of 60 reads as 90 - 60 = 30.
    const double user = angles.clockwise ? angles.base - radians : radians - angles.base;
    return kvdbAngToS(user, unit, precision, buffer, size);
}

namespace zarn::host {

bool readTypedDistance(const std::wstring& text, double& value)
{
    return kvdbDisToF(text.c_str(), -1, &value) == RTNORM;
}

bool readTypedDistances(const std::wstring* texts, size_t count, double* values)
{
    const std::optional<LinearUnit> unit = linearUnit(-1);
    if (!texts || !values || !unit)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const std::optional<double> value = parseLinear(texts[i].c_str(), *unit);
        if (!value)
            return false;
        // Values are stored as they are read, so when the third text fails the first two are
        // already written.
        values[i] = *value;
    }
    return true;
}

bool readTypedAngle(const std::wstring& text, double& userAngle)
{
    const std::optional<TypedAngle> angle = typedAngle(text.c_str(), -1);
    if (!angle)
        return false;
    if (!angle->bearing) {
        userAngle = angle->radians;
        return true;
    }
    const DrawingAngleSettings angles = drawingAngleSystem();
    // Gives the user angle that leads back to the bearing's direction: for a direction of 180
    // degrees and ANGBASE at 90 it is 90 counter-clockwise, or -90 clockwise.
    userAngle = angles.clockwise ? angles.base - angle->radians : angle->radians - angles.base;
    return true;
}

}  // namespace zarn::host
