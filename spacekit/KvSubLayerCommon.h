#pragma once
// Layers and linetypes of the working drawing (the host application
// services' working database), as the 3D commands use them. Lookups answer
// the null id when a table or an object cannot be opened; nothing is
// reported.
#include <spacekit/SpacekitApi.h>

#include <mfc/CString.h>
#include <drawing/DbObjectId.h>

class SPACEKIT_API CKvSubLayerCommon {
 public:
  // A new layer of that name: colour 7, linetype CONTINUOUS when the drawing
  // has it, line weight by default. Null when the layer table cannot be
  // opened for write or the layer cannot be added (a name already taken).
  static OdDbObjectId createNewLayer(const CString& name);
  static OdDbObjectId getLinetypeIdByName(const CString& name);
  static OdDbObjectId GetLayerObjectId(const CString& name);
  // The layer of the entity.
  static OdDbObjectId getEntityLayerId(const OdDbObjectId& entity);
  // 1 when the layer record was opened for write and its locked flag set to
  // lock; 0 for anything that is not a layer record that opens.
  static int lockOrUnlockLayer(const OdDbObjectId& layer, bool lock);
  // 1 when the layer record opens and is locked, else 0.
  static int isLayerLocked(const OdDbObjectId& layer);
};
