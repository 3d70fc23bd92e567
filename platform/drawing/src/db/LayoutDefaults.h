#pragma once
// What a new drawing's layouts hold, and the drawing's standard scales.
class OdDbDatabase;
class OdDbLayout;
class OdDbObjectId;
class OdGePoint2d;

namespace oddb {

// Device "none", paper 210 x 297 mm with margins 7.5 at the sides and 20
// at top and bottom; model space plots its display scaled to fit, a sheet
// its layout at 1:1. The layout is open for write.
void setNewLayoutPlotSettings(OdDbLayout* layout, bool model);

// The sheet viewport of a paper space block over the limits given; its id.
OdDbObjectId addSheetViewport(const OdDbObjectId& blockId, const OdGePoint2d& limMin, const OdGePoint2d& limMax);

// Makes "*Paper_Space" the name of the layout's block (the block that had
// it takes the layout's old block name), and that block the database's
// paper space. Nothing for model space's layout.
void makeCurrentPaperBlock(OdDbDatabase* database, const OdDbObjectId& layoutId);

}  // namespace oddb
