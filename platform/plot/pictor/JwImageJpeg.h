#pragma once
// JPEG files for pictor's Load.
#include <plot/JwImage.h>

#include <string>

// Whether the bytes begin as a JPEG file does.
bool pictorIsJpeg(const std::string& bytes);
// The file's pixels as a 24-bit image; false, with the image left invalid,
// for a file libjpeg cannot read whole (cut short, damaged, CMYK).
bool pictorLoadJpeg(const std::string& bytes, CJwImage& image);
