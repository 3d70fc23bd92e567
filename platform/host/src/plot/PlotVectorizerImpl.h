#pragma once
// The host's plot vectorizer behind its graphics system service.
#include <host/PlotVectorizer.h>

namespace zarn::host::plot {

class ZarnPlotVectorizer : public KvPlotVectorizer {
 public:
  virtual ~ZarnPlotVectorizer() = default;
  OdResult drawLayout(OdDbObjectId layoutBlockId, KvPlotDataDumpper* sink, const KvPlotVectorizeParams* params,
                      KvPlotProgressMeter* meter) override;
  // Nothing outlives a page.
  void endPlot() override {}
  // Measured again only when the drawing or its view changed.
  bool drawnExtents(OdDbObjectId layoutBlockId, OdGePoint2d& minPoint, OdGePoint2d& maxPoint) override;
};

}  // namespace zarn::host::plot
