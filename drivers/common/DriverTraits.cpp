/*
 * Holds the constant settings by which the shared code tells the two driver modules apart.
 */
#include "DriverTraits.h"

namespace drivers {

// Values go by position and must follow the member order of DriverTraits, including the nested
// list of dialog ids.
const DriverTraits kPenlineTraits = {1244, 1, 1016, L"Zarn HPGL 1.0", L"Zarn HPGL 1.0", L"HPGL.hdi", L"hpgl.ini",
                                     L"HPPGBase", L"HPGLSaveNotHint", 520, 568, 572, 576, false,
                                     {101, 108, 109, 110, 111, 103, 104, 105, 106, 107, 112, 113}};

const DriverTraits kPenrasterTraits = {1768, 2, 300, L"HPGL2", L"ZARN HPGL/2 1.0", L"HPGL2.hdi", L"hpgl2.ini",
                                       L"HPPG2Base", L"HPGL2SaveNotHint", 648, 708, 712, 716, true,
                                       {103, 112, 113, 114, 115, 107, 108, 109, 110, 111, 116, 117}};

}  // namespace drivers
