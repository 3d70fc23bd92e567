#include <host/PlotVectorizer.h>

#include "PlotVectorizerImpl.h"

#include <drawing/RxDictionary.h>

ODRX_NO_CONS_DEFINE_MEMBERS(ZarnGraphicsSystemService, OdRxObject)

namespace zarn::host::plot {
namespace {

// The host's service: one vectorizer for the life of the service.
class HostGraphicsSystemService : public ZarnGraphicsSystemService {
 public:
  KvPlotVectorizer* plotVectorizer() override { return &m_vectorizer; }

 private:
  ZarnPlotVectorizer m_vectorizer;
};

// The host registers its service as zhost loads, after the drawing library.
[[maybe_unused]] const bool g_graphicsServiceRegistered =
    (ZarnGraphicsSystemService::rxInit(), zarnRegisterGraphicsSystemService());

}  // namespace
}  // namespace zarn::host::plot

bool zarnRegisterGraphicsSystemService() {
  OdRxObjectPtr service = OdRxObjectImpl<zarn::host::plot::HostGraphicsSystemService>::createObject();
  odrxSysRegistry()->putAt(ZARN_GRAPHICS_SYSTEM_SERVICE, service.get());
  return true;
}

bool zarnUnregisterGraphicsSystemService() {
  return !odrxSysRegistry()->remove(ZARN_GRAPHICS_SYSTEM_SERVICE).isNull();
}

KvPlotVectorizer* kvPlotVectorizer() {
  const OdRxObjectPtr entry = odrxSysRegistry()->getAt(ZARN_GRAPHICS_SYSTEM_SERVICE);
  const ZarnGraphicsSystemServicePtr service = ZarnGraphicsSystemService::cast(entry.get());
  // The registry keeps the service alive; the vectorizer lives as long.
  return service.isNull() ? nullptr : service->plotVectorizer();
}
