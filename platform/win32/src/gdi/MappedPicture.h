#pragma once
// A picture of width x height pixels drawn onto a DC through an affine map
// from picture pixels to device pixels, through the DC's clip.
#include "Affine.h"

#include <functional>

namespace zgdi {

struct MappedPicture {
  int width = 0;
  int height = 0;
  // The picture's pixel (column, row from the top), 0x00RRGGBB.
  std::function<Pixel(int, int)> pixel;
  // Average the picture pixels under a device pixel (else the nearest one).
  bool average = false;
  // White picture pixels leave the destination alone.
  bool whiteIsPaper = false;
};

// False when the map cannot be inverted.
bool drawMapped(DeviceContext& dc, const MappedPicture& picture, const Affine& pictureToDevice);

}  // namespace zgdi
