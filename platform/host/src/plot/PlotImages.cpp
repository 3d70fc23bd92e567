// IMAGE entities on a plot: the pixels of their definition's file placed by
// the entity's corner and vectors, clipped as the entity is, with their
// frame when the drawing's IMAGEFRAME shows and plots it; their frame
// alone when the file cannot be read.
#include "PlotDrawContext.h"
#include "PlotRasterImage.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbKeptShapes.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>

#include <vector>

namespace zarn::host::plot {

void PlotDrawContext::drawImage(const OdDbRasterImage& image) {
  OdGePoint3d origin;
  OdGeVector3d u, v;
  image.getOrientation(origin, u, v);
  const OdGeVector2d size = image.imageSize();
  const double columns = size.x > 0.0 ? size.x : 1.0, rows = size.y > 0.0 ? size.y : 1.0;
  const std::vector<OdGePoint2d> boundary = image.appliedClipBoundary();

  // The file, when the image is shown and its definition is loaded.
  HostRasterImage* pixels = nullptr;
  OdDbRasterImageDefPtr definition =
      OdDbRasterImageDef::cast(image.imageDefId().openObject(OdDb::kForRead).get());
  if (!definition.isNull() && definition->isLoaded() && image.isSetDisplayOpt(OdDbRasterImage::kShow)) {
    const OdString name = definition->sourceFileName();
    pixels = HostRasterImage::create(imageFilePath(name, image.database()));
    if (!pixels->load()) {
      pixels->release();
      pixels = nullptr;
      if (m_noteMissingImages)
        noteMissingImageFile(image.database(), name);
    }
  }
  definition.release();

  if (pixels) {
    // One pixel's steps on the page; the boundary in the file's pixels
    // when the file's size is not the one the entity was placed with.
    const double width = static_cast<double>(pixels->pixelWidth());
    const double height = static_cast<double>(pixels->pixelHeight());
    const OdGePoint3d at = toDrawing(origin);
    const OdGeVector3d stepU = current() * u / width, stepV = current() * v / height;
    std::vector<OdGePoint2d> clip = boundary;
    for (OdGePoint2d& point : clip)
      point.set((point.x + 0.5) * width / columns - 0.5, (point.y + 0.5) * height / rows - 0.5);
    const double placed[3] = {at.x, at.y, at.z};
    const double alongU[3] = {stepU.x, stepU.y, stepU.z}, alongV[3] = {stepV.x, stepV.y, stepV.z};
    sendTraits();
    m_sink.rasterImage(placed, alongU, alongV, pixels, clip.empty() ? nullptr : clip.data(),
                       static_cast<int>(clip.size()), image.isSetDisplayOpt(OdDbRasterImage::kTransparent),
                       image.brightness(), image.contrast(), image.fade());
    pixels->release();
    if (oddbImageFrame(image.database()) != OdDbImageFrame::kShown)
      return;
  }

  // The frame: the boundary, pixel rows counted down from the top.
  OdGePoint3dArray frame;
  image.getVertices(frame);
  sendPolyline(std::vector<OdGePoint3d>(frame.begin(), frame.end()));
}

}  // namespace zarn::host::plot
