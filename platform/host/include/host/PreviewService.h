#pragma once
// The host's preview service: entities drawn as the plan view shows them,
// fitted into a bitmap or a device context, on the model background. Modules
// reach it through the hook "key_PreviewService" of the host's hook
// registry: a function that fills in a service pointer.
#include <win32/GdiTypes.h>

#include <drawing/DbEntity.h>
#include <drawing/OdArray.h>

class OdDbDatabase;

class CJwPreviewService {
 public:
  virtual ~CJwPreviewService();

  // One entity drawn into a new 32-bit bitmap of the size (the caller
  // deletes it); null for no entity or a size that is not positive. The
  // database and the last two arguments are carried.
  virtual HBITMAP drawEntityBitmap(OdDbDatabase* database, OdDbEntity* entity, int width, int height, int, int);
  // The entities drawn into the DC within rect (left, bottom, right, top),
  // their common box fitted into it with a margin; 0 drawn, -1 nothing to draw.
  virtual int drawEntities(int, HDC dc, const double* rect, const OdArray<OdDbEntityPtr>& entities, int, bool, bool,
                           bool);
  // The current drawing's current space drawn into a new 32-bit bitmap of
  // the size; null without a drawing or for a size that is not positive.
  virtual HBITMAP viewBitmap(int, int, int width, int height);
};

// The host's service, and the hook's function that hands it out.
CJwPreviewService* zarnPreviewService();
void zarnFillPreviewService(CJwPreviewService** service);
