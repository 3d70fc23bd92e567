#pragma once
// Lengths and angles to text through the host's kvdbRToS and kvdbAngToS,
// with the zero suppression (DIMZIN) each caller expects. DIMZIN is set for
// the one formatting call and the value read before is written back on
// every path. When DIMZIN cannot be read it is left alone (there would be
// nothing to write back) and the text is made with the value in force.
//
// Sizes count the terminator; nothing is ever written past them.
#include <kitbase/utils/KitbaseApi.h>

namespace jwutads {

// DIMZIN set for as long as the object lives; the value read before goes
// back when it goes, or earlier through restore. A DIMZIN that already
// holds the value is left alone: each write tells every reactor, and
// nested formatting would otherwise write it again and again.
class KITBASE_API DimzinForOneCall {
 public:
  explicit DimzinForOneCall(short value);
  ~DimzinForOneCall();
  DimzinForOneCall(const DimzinForOneCall&) = delete;
  DimzinForOneCall& operator=(const DimzinForOneCall&) = delete;

  bool wasRead() const { return m_read; }
  // The value is in force: written, or held already.
  bool wasSet() const { return m_inForce; }

  // RTNORM, or the host's code of the write back.
  int restore();

 private:
  short m_saved = 0;
  bool m_read = false;
  bool m_inForce = false;
  bool m_written = false;
};

// The length in the drawing's units and precision with DIMZIN 1; scientific
// notation above 1e9 (and at 1e16 where engineering and architectural
// texts cannot show it). The buffer, or null when the host fails.
KITBASE_API wchar_t* FormatReal(double value, wchar_t* buffer, unsigned size);

// The angle (radians) in the drawing's angular units and precision with
// DIMZIN 1; the buffer, or null when the host fails.
KITBASE_API wchar_t* FormatAngle(double radians, wchar_t* buffer, unsigned size);

// kvdbRToS with DIMZIN 0. RTNORM; RTERROR for a null buffer, when DIMZIN
// cannot be read or set, or when the host fails (DIMZIN is put back also
// then).
KITBASE_API int kvxdbRToS(const double& value, const int& unit, int precision, wchar_t* buffer,
                          unsigned size);

// The length in the drawing's precision with the caller's DIMZIN, switching
// to scientific notation where a decimal text of that precision would need
// more digits than a double holds. The host's code.
KITBASE_API int formatRealOf3dsolid(double value, wchar_t* buffer, unsigned size, short dimzin);

// Minus the number of decimal places the value needs, as the Windows run
// time prints it ("%0.100f": 17 significant digits, then zeros): -2 for
// 1.25, 0 for a whole number. A 1 in the 17th place is a rounding
// remnant and does not count (0.1 needs one place). 0 for a value that is
// not finite.
KITBASE_API int findRealLowestBit(double value);

// true when tolerance > |b - a|.
KITBASE_API bool IsEqual(const double& a, const double& b, const double& tolerance);

}  // namespace jwutads
