// IMAGE entities on a plot: the pixels of their definition's file placed by
// the entity's corner and vectors, clipped as the entity is; their frame
// alone when the file cannot be read.
#include "PlotDrawContext.h"
#include "PlotRasterImage.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>

#include <algorithm>
#include <vector>

namespace zarn::host::plot {

namespace {

// The clip boundary in pixels as the entity holds it: a rectangle by two
// opposite corners, else a polygon; empty for the whole image.
std::vector<OdGePoint2d> imageBoundary(const OdDbRasterImage& image) {
  if (!image.isClipped())
    return {};
  std::vector<OdGePoint2d> boundary = image.clipBoundary();
  if (image.clipBoundaryType() == OdDbRasterImage::kRect && boundary.size() > 2) {
    // A rectangle given by more corners than two: the box they span.
    OdGePoint2d low = boundary.front(), high = boundary.front();
    for (const OdGePoint2d& corner : boundary) {
      low.set(std::min(low.x, corner.x), std::min(low.y, corner.y));
      high.set(std::max(high.x, corner.x), std::max(high.y, corner.y));
    }
    boundary = {low, high};
  }
  if (boundary.size() < 2 || (image.clipBoundaryType() == OdDbRasterImage::kPoly && boundary.size() < 3))
    return {};
  return boundary;
}

}  // namespace

void PlotDrawContext::drawImage(const OdDbRasterImage& image) {
  OdGePoint3d origin;
  OdGeVector3d u, v;
  image.getOrientation(origin, u, v);
  const OdGeVector2d size = image.imageSize();
  const double columns = size.x > 0.0 ? size.x : 1.0, rows = size.y > 0.0 ? size.y : 1.0;
  const std::vector<OdGePoint2d> boundary = imageBoundary(image);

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
    return;
  }

  // The frame: the boundary, pixel rows counted down from the top.
  auto world = [&](double x, double y) { return origin + u * ((x + 0.5) / columns) + v * ((rows - y - 0.5) / rows); };
  std::vector<OdGePoint3d> frame;
  if (boundary.empty()) {
    frame = {origin, origin + u, origin + u + v, origin + v};
  } else if (boundary.size() == 2) {
    const OdGePoint2d& a = boundary[0];
    const OdGePoint2d& b = boundary[1];
    frame = {world(a.x, a.y), world(b.x, a.y), world(b.x, b.y), world(a.x, b.y)};
  } else {
    for (const OdGePoint2d& point : boundary)
      frame.push_back(world(point.x, point.y));
  }
  if (!(frame.front() == frame.back()))
    frame.push_back(frame.front());
  sendPolyline(std::move(frame));
}

}  // namespace zarn::host::plot
