/*
 * Keeps an image file's pixels under a reference count, loading them on request and dropping them
 * without ending the object. Free functions beside it resolve the file's path and report a missing
 * file.
 */
#include "PlotRasterImage.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/PathText.h>

#include <drawing/DbChangeStamp.h>
#include <drawing/DbDatabase.h>
#include <win32/ShellPath.h>

#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace zarn::host::plot {

HostRasterImage* HostRasterImage::create(const OdString& path) {
  return new HostRasterImage(path);
}

void HostRasterImage::release() {
  // The count is atomic, so just one caller sees it reach zero; nothing of the object may be
  // touched afterwards.
  if (--m_references == 0)
    delete this;
}

void HostRasterImage::paletteData(unsigned char* entries) const {
  // The caller's buffer must hold the whole palette, four bytes for each counted entry; without a
  // palette it stays unwritten.
  if (entries && m_image.GetPalette())
    std::memcpy(entries, m_image.GetPalette(), m_image.GetPaletteSize());
}

int64_t HostRasterImage::imageSize() const {
  // Widened before multiplying, so the product is formed in 64 bits.
  return static_cast<int64_t>(m_image.GetEffWidth()) * m_image.GetHeight();
}

bool HostRasterImage::load() {
  if (isLoaded())
    return true;
  return m_image.Load(m_path.c_str());
}

void HostRasterImage::releaseImage() {
  // The pixels go; the file is read again when asked for.
  m_image = CJwImage();
  m_inUse = false;
}

OdString imageFilePath(const OdString& sourceFileName, const OdDbDatabase* database) {
  if (sourceFileName.isEmpty() || !PathIsRelativeW(sourceFileName.c_str()) || !database)
    return sourceFileName;
  OdString folder, fileName;
  kvutSplitPath(database->getFilename().c_str(), folder, fileName);
  return folder + sourceFileName;
}

void noteMissingImageFile(const OdDbDatabase* database, const OdString& sourceFileName) {
  static std::mutex guard;
  static std::set<std::pair<long, std::wstring>> noted;
  {
    const std::lock_guard<std::mutex> lock(guard);
    // The set lasts as long as the process and is keyed by the drawing's serial and the name as
    // spelled. The lock covers only this test, not the printing.
    if (!noted.emplace(oddbDatabaseSerial(database), std::wstring(sourceFileName.c_str())).second)
      return;
  }
  static constexpr ZarnHostText kImageFileNotFound = {40991, L"\nCannot find the image file %s."};
  kvutPrintf(kImageFileNotFound, sourceFileName.c_str());
}

}  // namespace zarn::host::plot
