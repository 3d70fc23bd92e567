#pragma once
// The current viewport of the drawing and regenerations.
//
// While TILEMODE is 1 the current viewport is the database's "*Active"
// viewport record. In a layout (TILEMODE 0) it is the viewport entity of
// the layout's block whose number is CVPORT: 1 for paper space itself,
// above 1 for a viewport into model space.
//
// The host keeps each document's views (host/Views.h); zarnSetCurrentView
// writes the view it makes current into the current viewport as well, so
// that the records show what the screen shows.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>

class KvApDocument;
class OdDbDatabase;
class OdDbViewport;
struct KvViewState;

// The current viewport of the current document: the "*Active" record
// while TILEMODE is 1, else the layout's viewport entity numbered CVPORT;
// null without a document or when the layout has no viewport of that number.
OdDbObjectId kvedGetCurViewportObjectId();

// The "*Active" viewport record of the database (null: the current one's).
OdDbObjectId kvdbGetCurVportTableRecordId(OdDbDatabase* database = nullptr);

// The viewport entity numbered `number` in the current document's layout
// (TILEMODE 0); null in model space, without a document or when no
// viewport of the layout has that number.
OdDbObjectId kvedViewportIdFromNumber(int number);
// The numbers of the viewports the user can work in, as a list of RTSHORT
// buffers the caller frees (odutRelRb): in a layout its viewports that are
// on, paper space (1) first, in the order they were added; in model space
// the one tiled viewport, 2. RTNORM; RTERROR for a null list or without a
// document.
struct resbuf;
int kvedVports(resbuf** list);
// The current viewport of the database, as kvedGetCurViewportObjectId
// gives it for the open document that holds the database; null when no
// open document holds it.
OdDbObjectId kvdbGetCurVportId(OdDbDatabase* database);

// Writes the current document's model-space view (its centre, size,
// direction, target and twist) into the "*Active" viewport record of the
// working database, which a caller may have switched to a database of its
// own. eOk; eNoDatabase without a working database or a current document;
// the open's error when the record cannot be opened for write.
OdResult kvedVports2VportTableRecords();
// The reverse: the "*Active" record of the working database becomes the
// current document's model-space view, and the editor's reactors hear
// viewChanged. eOk; eNoDatabase without either; the
// open's error when the record cannot be read; eInvalidInput (nothing
// changes) for a record with no usable view.
OdResult kvedVportTableRecords2Vports();

// Brings the display up to date with the current drawing's layer table
// (colours, on, frozen): a regeneration is requested. eOk; eNoDatabase
// without a working database.
OdResult applyCurDwgLayerTableChanges();

// Asks for every viewport to be regenerated. The headless host draws
// nothing: it counts the requests. RTNORM.
int kvedPostRegenAll();
// Asks for the objects to be regenerated; counted with the others, and
// kept as the last such request. True.
bool kvedPostRegen(unsigned long flags, const OdArray<OdDbObjectId>& objects, int kind);
int zarnRegenRequestCount();

// What the last kvedPostRegen asked for, for tests.
struct ZarnRegenRequest {
    unsigned long flags = 0;
    OdArray<OdDbObjectId> objects;
    int kind = 0;
};
const ZarnRegenRequest& zarnLastRegenRequest();
void zarnClearRegenRequest();

namespace zarn::host {

// Writes the document's current view into its current viewport object
// (see above). Nothing happens when that object cannot be opened for write.
void recordViewInViewport(KvApDocument* document);
// Entering a layout viewport (CVPORT set to its number while TILEMODE is
// 0) shows the view it keeps: the document of the database takes it as
// its model-space view. Nothing happens when no viewport of the current
// layout has the number or it cannot be opened for read.
void enterLayoutViewport(OdDbDatabase& database, long long number);
// Whether the layout shown while TILEMODE is 0 has a viewport of that
// number.
bool layoutHasViewport(OdDbDatabase& database, long long number);
// Whether the number is a viewport's that CVPORT may name: while TILEMODE
// is 1 the tiled viewport (2, the one the host keeps), else the layout's
// paper space (1) or one of its viewports.
bool viewportNumberExists(OdDbDatabase& database, long long number);
// Whether the layout viewport, open in any mode, is the current document's
// current viewport: TILEMODE 0, its number CVPORT, in the layout shown.
bool isCurrentLayoutViewport(const OdDbViewport& viewport);

}  // namespace zarn::host
