#include <printcore/devices/PlotConfig.h>
#include <printcore/devices/PlotConfigImp.h>

KVPL_DEFINE_MEMBERS(KvPlPlotConfigInfo, KvPlObject, L"KvPlPlotConfigInfo")
KVPL_DEFINE_MEMBERS(KvPlPlotConfigInfoImp, KvPlObjectImp, L"KvPlPlotConfigInfoImp")
KVPL_DEFINE_MEMBERS(KvPlPlotConfig, KvPlObject, L"KvPlPlotConfig")
KVPL_DEFINE_MEMBERS(KvPlPlotConfigImp, KvPlObjectImp, L"KvPlPlotConfigImp")

KvPlPlotConfigInfo::KvPlPlotConfigInfo() : KvPlObject(new KvPlPlotConfigInfoImp) {}
KvPlPlotConfig::KvPlPlotConfig() : KvPlObject(new KvPlPlotConfigImp) {}
