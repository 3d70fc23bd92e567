#pragma once
// A plot configuration and the description of one: registered with the
// frame of the plot object model; their contents come with the devices.
#include <printcore/engine/PlotObject.h>

class PRINTCORE_API KvPlPlotConfigInfo : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotConfigInfo);

 public:
  KvPlPlotConfigInfo();
};

class PRINTCORE_API KvPlPlotConfig : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotConfig);

 public:
  KvPlPlotConfig();
};
