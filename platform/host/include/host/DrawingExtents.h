#pragma once
// The extents the drawing keeps in its header.
class OdDbDatabase;

// EXTMIN and EXTMAX of the drawing's header become the extents of its model
// space as its entities are now ((1e20, 1e20, 1e20) above (-1e20, -1e20,
// -1e20) when it has none). RTNORM; RTERROR for a null drawing or one whose
// model space cannot be opened.
int kvedUpdateExtents(OdDbDatabase* database);
