#pragma once
// LayerRow: one layer as the layer dialogs edit it (the modal manager, the
// palette, the filter dialog and grid, the hooks): its properties, its
// overrides in the current viewport, the edits still pending, and the link
// to the next row. Rows form singly linked lists that begin with a sentinel
// row carrying no layer; every list operation starts at the sentinel's
// successor. Rows are made with new and freed with freeLayerRows.
#include <mfc/CString.h>
#include <drawing/CmColor.h>
#include <drawing/CmTransparency.h>
#include <drawing/DbObjectId.h>

#pragma GCC visibility push(hidden)

struct LayerRow {
  OdDbObjectId layerId;       // null for a layer made in the dialog until it is added
  OdDbObjectId linetypeId;
  OdDbObjectId vpLinetypeId;  // override in the current viewport
  OdCmColor color;
  OdCmColor vpColor;
  OdInt32 lineweight = 0;  // hundredths of a millimetre; -3 the default lineweight
  OdInt32 vpLineweight = 0;
  // The layer id's old-style number; for a new layer a negative number
  // counted down from -1, replaced by the id's number once it exists.
  OdInt32 key = 0;
  CString name;
  CString description;
  CString plotStyle;
  CString vpPlotStyle;
  OdUInt8 transparency = 0;  // percent, 0 to 90
  OdUInt8 vpTransparency = 0;
  bool isOff = false;
  bool isFrozen = false;
  bool isVpFrozen = false;     // in the current viewport
  bool isNewVpFrozen = false;  // in new viewports (VPDFLT)
  bool isLocked = false;
  bool isPlottable = false;
  bool isInUse = false;  // as read when the list was built
  // 1 on a row made in the dialog; the filter dialog's match mark (2 matches).
  OdUInt8 mark = 0;
  // Nonzero for an xref-dependent layer and any layer whose name holds "|".
  OdInt32 dependent = 0;
  bool hasVpLinetype = false;
  bool hasVpColor = false;
  bool hasVpLineweight = false;
  bool hasVpTransparency = false;
  bool hasVpPlotStyle = false;
  // Pending: remove every override of the layer; remove one property's
  // overrides from every viewport of the current layout.
  bool removeAllOverrides = false;
  bool removeVpColors = false;
  bool removeVpLinetypes = false;
  bool removeVpLineweights = false;
  bool removeVpTransparencies = false;
  bool removeVpPlotStyles = false;
  OdInt8 newKind = 0;  // 0 existing, 1 new layer, 2 new layer frozen in all viewports
  OdInt8 state = 0;    // 1 the current layer, -1 marked for deletion, 0 otherwise
  bool isReconciled = false;
  LayerRow* next = nullptr;
};

// The defaults of a new layer (colour 7, default lineweights, plotted,
// everything else cleared); layerId, isReconciled and next stay. Returns 1.
int initLayerRow(LayerRow* row);
// Copies the edited fields; not layerId, mark, dependent, newKind,
// isReconciled or next. Returns 1.
int copyLayerRow(LayerRow* to, const LayerRow* from);
// Whether both exist and agree in every edited field (isVpFrozen only when
// asked); layerId, isInUse, mark, dependent, newKind and isReconciled are
// not compared.
bool layerRowsEqual(const LayerRow* a, const LayerRow* b, bool compareVpFreeze);
// Links the row behind the last one (its own next unchanged). Returns 1.
int appendLayerRow(LayerRow** head, LayerRow* row);
// The first row after the head with the key, or of the name (case
// ignored); null for none or a null head.
LayerRow* findLayerRowByKey(LayerRow* head, int key);
LayerRow* findLayerRowByName(LayerRow* head, const wchar_t* name);
// Rows after the head; 0 for a null head.
int countLayerRows(const LayerRow* head);
// Deletes every row from the head on, the head included; the head becomes null.
void freeLayerRows(LayerRow** head);
// Orders the contents of the rows after the head by name, code unit by
// code unit (case counts); the rows and their links stay where they are.
void sortLayerRowsByName(LayerRow* head);
// Whether a row other than `skip` has the name (trimmed, case ignored).
bool isLayerNameTaken(const LayerRow* head, const wchar_t* name, const LayerRow* skip);

// Transparency: percent t as the drawing's alpha, trunc((100 - t) / 100 x
// 255) in its low byte, and back: 100 - trunc(a / 255 x 100 + 0.5), a
// being 255 for a transparency that is not by alpha.
OdCmTransparency transparencyOfPercent(int percent);
OdUInt8 percentOfTransparency(const OdCmTransparency& transparency);

#pragma GCC visibility pop
