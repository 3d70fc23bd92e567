#pragma once
// The implementation halves of the plot info, its validator and page info.
#include <printcore/engine/PlotObject.h>

class KvPlPlotInfoImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotInfoImp);
};

class KvPlPlotInfoValidatorImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotInfoValidatorImp);
};

class KvPlPlotPageInfoImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotPageInfoImp);
};
