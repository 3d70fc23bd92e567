#pragma once
// The plot info (what one plot plots), its validator and the page info:
// registered with the frame of the plot object model; their contents come
// with the plot engine.
#include <printcore/engine/PlotObject.h>

class PRINTCORE_API KvPlPlotInfo : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotInfo);

 public:
  KvPlPlotInfo();
};

class PRINTCORE_API KvPlPlotInfoValidator : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotInfoValidator);

 public:
  KvPlPlotInfoValidator();
};

class PRINTCORE_API KvPlPlotPageInfo : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotPageInfo);

 public:
  KvPlPlotPageInfo();
};
