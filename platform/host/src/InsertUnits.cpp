/*
 * Gives the scale from a block's units to the drawing's INSUNITS, and the display name of a unit.
 * Both look up one table by unit value and return RTERROR, leaving their output unwritten, when a
 * check fails.
 */
#include <host/InsertUnits.h>

#include <host/SysVars.h>

#include <drawing/ResBuf.h>

#include <cwchar>

namespace {

struct UnitsRow {
  const wchar_t* name;
  double meters;  // one unit in meters; 0 for none
};

// Indexed by OdDb::UnitsValue.
const UnitsRow kUnits[] = {
    {L"Unitless", 0.0},
    {L"Inches", 0.0254},
    {L"Feet", 0.3048},
    {L"Miles", 1609.344},
    {L"Millimeters", 0.001},
    {L"Centimeters", 0.01},
    {L"Meters", 1.0},
    {L"Kilometers", 1000.0},
    {L"Microinches", 2.54e-8},
    {L"Mils", 2.54e-5},
    {L"Yards", 0.9144},
    {L"Angstroms", 1e-10},
    {L"Nanometers", 1e-9},
    {L"Microns", 1e-6},
    {L"Decimeters", 0.1},
    {L"Decameters", 10.0},
    {L"Hectometers", 100.0},
    {L"Gigameters", 1e9},
    {L"Astronomical Units", 1.495978707e11},
    {L"Light Years", 9.4607304725808e15},
    {L"Parsecs", 3.0856775814913673e16},
};

// The bound relies on kUnits having a row for every value up to kUnitsMax, in the same order.
const UnitsRow* rowOf(int units) {
  return units >= 0 && units <= OdDb::kUnitsMax ? &kUnits[units] : nullptr;
}

}  // namespace

int kvedGetUnitsConversion(OdDb::UnitsValue blockUnits, double& factor) {
  resbuf drawing{};
  if (kvedGetVar(L"INSUNITS", &drawing) != RTNORM || drawing.restype != RTSHORT) return RTERROR;
  const UnitsRow* from = rowOf(blockUnits);
  const UnitsRow* to = rowOf(drawing.resval.rint);
  // Unitless has no length in meters, so it is refused on either side, which also rules out a
  // division by zero.
  if (!from || !to || from->meters <= 0.0 || to->meters <= 0.0) return RTERROR;
  // A block in feet placed in a drawing in inches gets 0.3048 / 0.0254 = 12.
  factor = from->meters / to->meters;
  return RTNORM;
}

int kvedGetUnitsValueString(OdDb::UnitsValue units, wchar_t* text, size_t size) {
  const UnitsRow* row = rowOf(units);
  // The terminator needs room too: "Feet" takes a size of at least 5.
  if (!row || !text || std::wcslen(row->name) >= size) return RTERROR;
  std::wcscpy(text, row->name);
  return RTNORM;
}
