/*
 * Combines pen, pattern, source and destination pixels through truth tables held in the operation
 * code, on all colour bits at once. The results come back with the alpha byte cleared.
 */
#include "Pixels.h"

namespace zgdi {

Pixel applyRop2(int mode, Pixel pen, Pixel dest) {
  if (mode < R2_BLACK || mode > R2_WHITE) mode = R2_COPYPEN;
  // Each table bit switches on one of the four pen and destination cases: R2_COPYPEN is 13, so the
  // table is 12, and the two pen terms together give the pen.
  unsigned table = static_cast<unsigned>(mode - 1);
  Pixel result = 0;
  if (table & 1) result |= ~pen & ~dest;
  if (table & 2) result |= ~pen & dest;
  if (table & 4) result |= pen & ~dest;
  if (table & 8) result |= pen & dest;
  return result & kRgbMask;
}

Pixel applyRop3(DWORD rop, Pixel pattern, Pixel source, Pixel dest) {
  unsigned table = (rop >> 16) & 0xFF;
  switch (table) {  // the common ones, without the loop
    case 0xCC: return source & kRgbMask;
    case 0xF0: return pattern & kRgbMask;
    case 0x00: return kBlack;
    case 0xFF: return kWhite;
    default: break;
  }
  Pixel result = 0;
  for (unsigned index = 0; index < 8; ++index) {
    if (!(table & (1u << index))) continue;
    Pixel p = (index & 4) ? pattern : ~pattern;
    Pixel s = (index & 2) ? source : ~source;
    Pixel d = (index & 1) ? dest : ~dest;
    result |= p & s & d;
  }
  return result & kRgbMask;
}

// The result depends on the source when swapping S leaves some entry changed.
bool ropUsesSource(DWORD rop) {
  unsigned table = (rop >> 16) & 0xFF;
  // Pairs the entries with S set against those without: 0xCC gives 0x33 against 0, so the source
  // matters.
  return ((table >> 2) & 0x33) != (table & 0x33);
}

bool ropUsesPattern(DWORD rop) {
  unsigned table = (rop >> 16) & 0xFF;
  return ((table >> 4) & 0x0F) != (table & 0x0F);
}

}  // namespace zgdi
