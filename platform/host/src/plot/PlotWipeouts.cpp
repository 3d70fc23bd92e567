// WIPEOUT entities on a plot: what was drawn before one is hidden under its
// frame, filled with the paper's colour whatever the plot style says; the
// frame's outline follows in the entity's own traits when the drawing's
// WIPEOUTFRAME shows and plots it.
#include "PlotDrawContext.h"

#include <drawing/DbKeptShapes.h>

#include <vector>

namespace zarn::host::plot {

bool PlotDrawContext::drawWipeout(const OdDbKeptEntity& entity) {
  OdDbRasterImagePtr wipeout = oddbKeptWipeoutImage(entity);
  if (wipeout.isNull())
    return false;
  OdGePoint3dArray frame;
  wipeout->getVertices(frame);
  std::vector<OdGePoint3d> outline(frame.begin(), frame.end());
  if (outline.size() >= 4) {
    std::vector<OdGePoint3d> mask(outline.begin(), outline.end() - 1);
    for (OdGePoint3d& point : mask)
      point = toDrawing(point);
    // The background is a Windows colour: red in the low byte.
    const auto background = static_cast<OdUInt32>(m_sink.backgroundColor());
    KvPlotTraits paper;
    paper.color = 0xC2000000u | (background & 0xFFu) << 16 | (background & 0xFF00u) | (background >> 16 & 0xFFu);
    paper.lineweight = 0;
    m_sink.setPlotStyleEnabled(false);
    m_sink.setTraits(&paper);
    m_sentDepth = 0;  // the entity's own traits go again before its outline
    m_sink.polygon(static_cast<int>(mask.size()), mask.data(), 0);
    // The mask alone is copied over what is below; what follows merges
    // again where the device merges lines.
    m_sink.setPlotStyleEnabled(true);
  }
  if (oddbWipeoutFrame(entity.database()) == OdDbWipeoutFrame::kShown)
    sendPolyline(std::move(outline));
  return true;
}

}  // namespace zarn::host::plot
