/*
 * Converts a value between two named units by way of the base unit of their kind, millimetres or
 * radians. Both names are looked up in one table without regard to case, and the kinds must agree.
 * For example, 2 feet in inches is 2 * 304.8 / 25.4 = 24.
 */
#include <host/UnitConversion.h>

#include <drawing/GeAngle.h>

#include <cmath>
#include <cwctype>
#include <string>

namespace {

enum class Kind { kLength, kAngle };

// Each unit in its kind's base (millimetres, radians), under all of its
// names.
struct Unit {
    const wchar_t* names;   // "|"-separated, lower case
    Kind kind;
    double inBase;
};

// A new unit takes just a row here, with names no other row uses, since findUnit returns the first
// match.
constexpr Unit kUnits[] = {
    {L"inch|inches|in", Kind::kLength, 25.4},
    {L"foot|feet|ft", Kind::kLength, 304.8},
    {L"yard|yards|yd", Kind::kLength, 914.4},
    {L"mile|miles|mi", Kind::kLength, 1609344.0},
    {L"millimeter|millimeters|millimetre|millimetres|mm", Kind::kLength, 1.0},
    {L"centimeter|centimeters|centimetre|centimetres|cm", Kind::kLength, 10.0},
    {L"decimeter|decimeters|decimetre|decimetres|dm", Kind::kLength, 100.0},
    {L"meter|meters|metre|metres|m", Kind::kLength, 1000.0},
    {L"kilometer|kilometers|kilometre|kilometres|km", Kind::kLength, 1e6},
    {L"micron|microns|micrometer|micrometers|micrometre|micrometres", Kind::kLength, 0.001},
    {L"radian|radians|rad", Kind::kAngle, 1.0},
    {L"degree|degrees|deg", Kind::kAngle, kPi / 180.0},
    {L"grad|grads|gon|gons", Kind::kAngle, kPi / 200.0},
    {L"circle|circles|revolution|revolutions", Kind::kAngle, 2.0 * kPi},
};

std::wstring lowered(const wchar_t* text)
{
    std::wstring result(text);
    for (wchar_t& c : result)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return result;
}

const Unit* findUnit(const wchar_t* name)
{
    // The bars on both sides make only whole names match: "|in|" is not found inside "|inch|",
    // though "in" would be.
    const std::wstring wanted = L"|" + lowered(name) + L"|";
    for (const Unit& unit : kUnits)
        if ((L"|" + std::wstring(unit.names) + L"|").find(wanted) != std::wstring::npos)
            return &unit;
    return nullptr;
}

}  // namespace

int kvutCvUnit(double value, const wchar_t* oldUnit, const wchar_t* newUnit, double* result)
{
    if (!oldUnit || !newUnit || !result || !std::isfinite(value))
        return RTERROR;
    const Unit* from = findUnit(oldUnit);
    const Unit* to = findUnit(newUnit);
    if (!from || !to || from->kind != to->kind)
        return RTERROR;
    // Two names of one unit, such as "ft" and "feet", share a row, and the value comes back
    // without rounding.
    const double converted = from == to ? value : value * from->inBase / to->inBase;
    // A finite value can still overflow when multiplied by its factor; the result is then left
    // unwritten.
    if (!std::isfinite(converted))
        return RTERROR;
    *result = converted;
    return RTNORM;
}
