#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>

KVPL_DEFINE_MEMBERS(KvPlPlotInfo, KvPlObject, L"KvPlPlotInfo")
KVPL_DEFINE_MEMBERS(KvPlPlotInfoImp, KvPlObjectImp, L"KvPlPlotInfoImp")
KVPL_DEFINE_MEMBERS(KvPlPlotInfoValidator, KvPlObject, L"KvPlPlotInfoValidator")
KVPL_DEFINE_MEMBERS(KvPlPlotInfoValidatorImp, KvPlObjectImp, L"KvPlPlotInfoValidatorImp")
KVPL_DEFINE_MEMBERS(KvPlPlotPageInfo, KvPlObject, L"KvPlPlotPageInfo")
KVPL_DEFINE_MEMBERS(KvPlPlotPageInfoImp, KvPlObjectImp, L"KvPlPlotPageInfoImp")

KvPlPlotInfo::KvPlPlotInfo() : KvPlObject(new KvPlPlotInfoImp) {}
KvPlPlotInfoValidator::KvPlPlotInfoValidator() : KvPlObject(new KvPlPlotInfoValidatorImp) {}
KvPlPlotPageInfo::KvPlPlotPageInfo() : KvPlObject(new KvPlPlotPageInfoImp) {}
