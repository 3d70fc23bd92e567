#include "PlotVectorizerImpl.h"

namespace zarn::host::plot {

OdResult ZarnPlotVectorizer::drawLayout(OdDbObjectId /*layoutBlockId*/, KvPlotDataDumpper* sink,
                                        const KvPlotVectorizeParams* params, KvPlotProgressMeter* /*meter*/) {
  if (!sink || !params)
    return eNullPtr;
  return eNotImplementedYet;
}

}  // namespace zarn::host::plot
