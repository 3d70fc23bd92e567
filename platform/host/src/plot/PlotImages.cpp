// IMAGE entities on a plot: the pixels of their definition's file placed by
// the entity's corner and vectors, clipped as the entity is, and their frame
// over them when the drawing's image frame is shown and plotted; their frame
// alone when the file cannot be read. An inverted clip shows what lies
// outside the boundary.
#include "PlotDrawContext.h"
#include "PlotRasterImage.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbKeptShapes.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>

#include <algorithm>
#include <vector>

namespace zarn::host::plot {

namespace {

// An inverted clip shows the image outside its boundary: one polygon runs
// round the image's edge, along a seam to the boundary, round the boundary
// the other way and back along the seam. Filled even-odd or by winding,
// the seam cancels and the inside of the boundary is a hole.
std::vector<OdGePoint2d> outsideOf(std::vector<OdGePoint2d> boundary, double width, double height) {
  if (boundary.size() == 2) {
    const OdGePoint2d a = boundary[0], b = boundary[1];
    boundary = {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y)};
  }
  if (boundary.size() > 1 && boundary.front().isEqualTo(boundary.back()))
    boundary.pop_back();
  // Pixel centres count from 0: the image's edge lies half a pixel out.
  std::vector<OdGePoint2d> outline{OdGePoint2d(-0.5, -0.5), OdGePoint2d(width - 0.5, -0.5),
                                   OdGePoint2d(width - 0.5, height - 0.5), OdGePoint2d(-0.5, height - 0.5)};
  double twiceArea = 0.0;
  for (size_t i = 0; i < boundary.size(); ++i) {
    const OdGePoint2d& p = boundary[i];
    const OdGePoint2d& q = boundary[(i + 1) % boundary.size()];
    twiceArea += p.x * q.y - q.x * p.y;
  }
  // The edge above runs with positive area: the boundary goes against it.
  if (twiceArea > 0.0)
    std::reverse(boundary.begin(), boundary.end());
  outline.push_back(outline.front());
  outline.insert(outline.end(), boundary.begin(), boundary.end());
  outline.push_back(boundary.front());
  return outline;
}

}  // namespace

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
    if (image.isClipInverted() && !clip.empty())
      clip = outsideOf(std::move(clip), width, height);
    const double placed[3] = {at.x, at.y, at.z};
    const double alongU[3] = {stepU.x, stepU.y, stepU.z}, alongV[3] = {stepV.x, stepV.y, stepV.z};
    sendTraits();
    m_sink.rasterImage(placed, alongU, alongV, pixels, clip.empty() ? nullptr : clip.data(),
                       static_cast<int>(clip.size()), image.isSetDisplayOpt(OdDbRasterImage::kTransparent),
                       image.brightness(), image.contrast(), image.fade());
    pixels->release();
    if (oddbImageFrame(image.database()) != OdDbWipeoutFrame::kShown)
      return;
  }

  // The frame: the boundary, pixel rows counted down from the top.
  OdGePoint3dArray frame;
  image.getVertices(frame);
  sendPolyline(std::vector<OdGePoint3d>(frame.begin(), frame.end()));
}

}  // namespace zarn::host::plot
