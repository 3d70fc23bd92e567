#include <kitbase/utils/ImageOutput.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/HookRegistry.h>
#include <host/PlotDeskServices.h>
#include <host/PreviewService.h>
#include <host/Selection.h>
#include <host/System.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>

CJwPreviewService* getGDIGs() {
  CJwSystem* system = CJwSystem::instance();
  if (!system || !system->hookRegistry().hasHook(L"key_PreviewService")) return nullptr;
  KvHookFunction function = nullptr;
  if (!system->hookRegistry().callHook(L"key_PreviewService", &function) || !function) return nullptr;
  CJwPreviewService* service = nullptr;
  reinterpret_cast<void (*)(CJwPreviewService**)>(function)(&service);
  return service;
}

bool ScreenOutputImage(ATL::CImage& image, int width, int height, long* ss) {
  long members = 0;
  OdArray<OdDbEntityPtr> entities;
  if (ss && ss[0] != 0 && kvedSSLength(ss, &members) == RTNORM && members > 0) {
    for (long index = members - 1; index >= 0; --index) {
      AdsName name = {0, 0};
      OdDbObjectId id;
      if (kvedSSName(ss, index, name) != RTNORM || oddbGetObjectId(id, name) != eOk) continue;
      // Kept open for read while drawn; the array closes them on return.
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
      if (!entity.isNull()) entities.append(entity);
    }
  }
  CJwPreviewService* service = getGDIGs();
  if (members > 0) {
    // A size no bitmap can have makes no image: nothing to draw into.
    if (!image.Create(width, height, 32)) return false;
    if (service) {
      const double rect[4] = {0, static_cast<double>(height), static_cast<double>(width), 0};
      HDC dc = image.GetDC();
      service->drawEntities(0, dc, rect, entities, -1, true, false, true);
      image.ReleaseDC();
    }
    return true;
  }
  HBITMAP bitmap = service ? service->viewBitmap(0, 0, width, height) : nullptr;
  if (!bitmap) return false;
  image.Attach(bitmap);
  return true;
}

unsigned long GetCurrentBackColor(int) {
  KvColorSettings settings{};
  if (kvedGetCurrentColors(&settings) != RTNORM) {
    settings.colours[0] = 0x000000;
    settings.colours[1] = 0xFFFFFF;
    settings.colours[4] = 0xE6E3E1;
  }
  short blockEditor = 0;
  jwutads::getVar(L"BLOCKEDITOR", blockEditor, true);
  if (blockEditor == 1) return settings.colours[4];
  OdDbDatabase* database = oddbHostApplicationServices()->workingDatabase();
  if (!database || database->getTILEMODE()) return settings.colours[0];
  return settings.colours[1];
}
