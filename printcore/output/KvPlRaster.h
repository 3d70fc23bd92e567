#pragma once
// A raster image handed to a device object: a drawing's raster image (its
// pixels held as a pictor image by the image's holder) or a Windows bitmap,
// with its placement in device dots, its clip boundary, its display values,
// and the device-aligned copies the device may ask for.
#include <printcore/PrintcoreApi.h>

#include <plot/RasterImage.h>

#include <memory>
#include <vector>

class CJwImage;
class OdGiRasterImage;

class PRINTCORE_API CKvPlRaster : public HT_RasterImage {
 public:
  CKvPlRaster();
  // The source is held with a reference; its palette is copied, and its
  // holder's pictor image (when it has one) gives the pixels.
  explicit CKvPlRaster(OdGiRasterImage* source);
  // From a bitmap and its header with the colour table that follows it.
  CKvPlRaster(const BITMAPINFO* info, HBITMAP bitmap, bool transparency);

  long addRef() override { return ++m_references; }
  long release() override;
  bool isTransparent() override;
  long width() const override;
  long height() const override;
  int bitsPerPixel() const override;
  int paletteCount() const override;
  int32_t colorFormat() const override;
  RGBQUAD paletteEntry(int index) const override;
  int64_t imageSize() const override;
  bool isPagedOut() const override;
  void copyBits(void* buffer, long firstRow, long rows) const override;
  const BYTE* bits() override;
  void setPlacement(const HT_Point2d& origin, const HT_Point2d& u, const HT_Point2d& v) override;
  void getPlacement(HT_Point2d& origin, HT_Point2d& u, HT_Point2d& v) const override;
  void setClipBoundary(const HT_Point2d* points, int count) override;
  bool getClipBoundary(HT_Point2d* points, int& count) const override;
  void setDisplay(bool transparency, double brightness, double contrast, double fade) override;
  bool getDisplay(bool& transparency, double& brightness, double& contrast, double& fade) const override;
  void reserved(void*) override {}
  HT_RasterImage* deviceAligned(double brightness, double contrast, double fade, DWORD light, DWORD dark) override;
  int bitmapInfo(BITMAPINFO* info) override;
  bool save(const wchar_t* path, DWORD format) override;
  HT_RasterImage* scaledCopy(int64_t width, int64_t height) override;

  // The proxy clears it when a device-aligned copy turned out to be this raster.
  void setReleaseImage(bool release) { m_releaseImage = release; }
  // The proxy recolours a two-colour image it draws as it is.
  void setPaletteEntry(int index, const RGBQUAD& entry) {
    if (index >= 0 && index < 256) m_palette[index] = entry;
  }
  CJwImage* pixelImage() const { return m_image; }
  long references() const { return m_references; }

 protected:
  ~CKvPlRaster() override;

 private:
  CJwImage* takeOwnImage(std::unique_ptr<CJwImage> image);

  long m_references = 1;
  int32_t m_transparentResult = 0;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_bitsPerPixel = 32;
  int32_t m_paletteCount = 0;
  int32_t m_sourceColour = 0;
  RGBQUAD m_palette[256] = {};
  OdGiRasterImage* m_source = nullptr;
  CJwImage* m_image = nullptr;
  std::vector<BYTE> m_expanded;
  bool m_transparency = false;
  bool m_releaseImage = true;
  bool m_mirrorTest = true;
  double m_brightness = 50;
  double m_contrast = 50;
  double m_fade = 0;
  HT_Point2d m_origin;
  HT_Point2d m_u;
  HT_Point2d m_v;
  std::vector<HT_Point2d> m_boundary;
};
