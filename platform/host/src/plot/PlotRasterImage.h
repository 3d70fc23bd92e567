#pragma once
// The host's raster image of an IMAGE entity: its definition's file, read
// through pictor when first asked for, handed to the drawing sink's
// rasterImage with the holder of its pixels. Reference counted: it deletes
// itself when the last user lets it go.
#include <drawing/GiRasterImage.h>
#include <drawing/OdString.h>

#include <plot/JwImage.h>

#include <atomic>

class OdDbDatabase;
class OdDbRasterImageDef;

namespace zarn::host::plot {

class HostRasterImage : public OdGiRasterImage, public OdGiImageHolder {
 public:
  // One reference, the caller's.
  static HostRasterImage* create(const OdString& path);

  const OdString& path() const { return m_path; }

  // OdGiRasterImage: the size and palette of the pixels once loaded (none before).
  void addRef() override { ++m_references; }
  void release() override;
  long pixelWidth() const override { return m_image.GetWidth(); }
  long pixelHeight() const override { return m_image.GetHeight(); }
  int paletteEntryCount() const override { return static_cast<int>(m_image.GetPaletteSize() / 4); }
  void paletteData(unsigned char* entries) const override;
  // pictor's own layout: rows bottom-up, blue before green before red.
  int32_t colorFormat() const override { return 0; }
  int64_t imageSize() const override;
  OdGiImageHolder* imageHolder() override { return this; }

  // OdGiImageHolder
  bool isLoaded() const override { return m_image.IsValid(); }
  bool load() override;
  CJwImage* image() override { return isLoaded() ? &m_image : nullptr; }
  void setInUse(bool inUse) override { m_inUse = inUse; }
  bool isInUse() const override { return m_inUse; }
  void releaseImage() override;

 private:
  explicit HostRasterImage(const OdString& path) : m_path(path) {}
  ~HostRasterImage() override = default;

  OdString m_path;
  CJwImage m_image;
  std::atomic<long> m_references{1};
  bool m_inUse = false;
};

// Where a definition's file lies: its name when that is absolute, else
// that name from the folder of the drawing that holds it (from the current
// folder for a drawing never saved).
OdString imageFilePath(const OdString& sourceFileName, const OdDbDatabase* database);

// Says on the command line that the image file cannot be found, once for
// each file of each drawing.
void noteMissingImageFile(const OdDbDatabase* database, const OdString& sourceFileName);

}  // namespace zarn::host::plot
