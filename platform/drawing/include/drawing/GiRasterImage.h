#pragma once
// A raster image of the drawing, as the plot vectorizer hands it to a
// sink: its size, palette and colour format, and the holder that keeps its
// pixels as a pictor image (plot/JwImage.h), loaded on demand. Implemented
// by whoever owns the image; reference counted.
#include <drawing/OdTypes.h>

#include <cstdint>

class CJwImage;

class OdGiImageHolder {
 public:
  virtual bool isLoaded() const = 0;
  virtual bool load() = 0;
  // The pixels; null until loaded.
  virtual CJwImage* image() = 0;
  // A user marks the image in use while it draws it, and lets it go after.
  virtual void setInUse(bool inUse) = 0;
  virtual bool isInUse() const = 0;
  virtual void releaseImage() = 0;

 protected:
  virtual ~OdGiImageHolder() = default;
};

class OdGiRasterImage {
 public:
  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual long pixelWidth() const = 0;
  virtual long pixelHeight() const = 0;
  // Palette entries, 4 bytes each (blue, green, red, reserved).
  virtual int paletteEntryCount() const = 0;
  virtual void paletteData(unsigned char* entries) const = 0;
  virtual int32_t colorFormat() const = 0;
  // The pixels' size in bytes.
  virtual int64_t imageSize() const = 0;
  // Null when the image keeps no pixels.
  virtual OdGiImageHolder* imageHolder() = 0;

 protected:
  virtual ~OdGiRasterImage() = default;
};
