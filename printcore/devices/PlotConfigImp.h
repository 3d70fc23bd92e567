#pragma once
// The implementation halves of the plot configuration and its description.
#include <printcore/engine/PlotObject.h>

class KvPlPlotConfigInfoImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotConfigInfoImp);
};

class KvPlPlotConfigImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotConfigImp);
};
