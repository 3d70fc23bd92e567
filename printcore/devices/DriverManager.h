#pragma once
// printcore's view of the current plot device. Only the paper unit lives
// here so far; the device's capabilities and papers come with the devices.
#include <printcore/PrintcoreApi.h>

class PRINTCORE_API CKvDriverManager {
 public:
  // How a paper's sizes are shown (sizes are tenths of a millimetre for
  // inches and millimetres) or counted (pixels).
  enum Unit_Paper { Unit_Inch = 0, Unit_Millimeter = 1, Unit_Pixel = 2 };
};
