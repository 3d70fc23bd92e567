#pragma once
// The command-line hyperlink commands and their steps, apart so that
// tests reach them: attaching to objects, to an area, removing.
#include <mfc/CString.h>
#include <drawing/DbEntity.h>
#include <drawing/DbObject.h>

namespace hyperlinks {

// The command bodies the library exports: -HYPERLINK, HYPERLINKOPEN and
// PASTEASHYPERLINK.
void hyperlinkCommand();
void openHyperlink();
void pasteAsHyperlink();

void removeHyperlinkCmd();
void insertHyperlinkCmd();
// Asks address, named location and description and writes them to the
// objects (all three empty: removes their links and area rectangles).
int promptAndAttach(const OdDbObjectIdArray& ids);
// A closed rectangle on URLLAYER from two corners, with a link.
int insertAreaHyperlink();
// Into the current space of the working drawing, on the layer when given.
bool appendToCurrentSpace(OdDbEntity* entity, const OdDbObjectId& layerId, OdDbObjectId& id);

OdDbDatabase* workingDatabase();
// The localised name of the model layout.
CString modelLayoutName();

}  // namespace hyperlinks
