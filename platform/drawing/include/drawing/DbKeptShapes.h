#pragma once
// What two classes of other programs that the stand-in keeps as read
// (drawing/DbKeptObject.h) show, read from their kept data, and a spline
// its class could not read; the data itself stays as the file held it.
//
// A table (ACAD_TABLE, a block reference underneath) shows the anonymous
// block its group 2 names (else the block record its 343 names), placed as
// a block reference places its block: at its insertion point (10, in the
// plane of its normal 210), turned to its horizontal direction (11), scaled
// by 41, 42, 43 when given.
//
// A wipeout (WIPEOUT) is an image without a file: its frame, the clip
// boundary (14) in pixel space (13) placed by its corner (10) and the
// vectors of one pixel (11, 12), masks what was drawn before it. Whether
// the frame shows is the drawing's: WIPEOUTFRAME in the variable
// dictionary, else the frame flag (70) of the wipeout variables object
// ("ACAD_WIPEOUT_VARS"), else shown and plotted.
#include <drawing/DbKeptObject.h>
#include <drawing/DbObjectId.h>
#include <drawing/DbRasterImage.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GeNurbCurve3d.h>

class OdDbDatabase;

struct OdDbKeptTablePicture {
  OdDbObjectId blockId;
  OdGeMatrix3d blockTransform;  // the block's coordinates to the world's
};

// False when the entity is no table or its picture block is not there.
bool oddbKeptTablePicture(const OdDbKeptEntity& entity, OdDbKeptTablePicture& picture);

// The wipeout as an image (in no database) that holds its placement and
// boundary; null when the entity is no wipeout.
OdDbRasterImagePtr oddbKeptWipeoutImage(const OdDbKeptEntity& entity);

// A SPLINE kept as read because its knots, weights or degree did not fit
// its control points in a way its class could mend (drawing/DbSpline.h)
// shows the curve of its control points (10), of its degree (71; lowered
// to what the points allow), on a clamped uniform knot vector, rational
// (70 bit 4) where it gives a positive weight (41) for each point.
// False when the entity is no such SPLINE or no curve follows from its
// points (fewer than two, a degree below 1): it is then not drawn.
bool oddbKeptSplineCurve(const OdDbKeptEntity& entity, OdGeNurbCurve3d& curve);

enum class OdDbWipeoutFrame { kHidden = 0, kShown = 1, kShownNotPlotted = 2 };
OdDbWipeoutFrame oddbWipeoutFrame(OdDbDatabase* database);

// The frame of images (IMAGEFRAME) takes the same three states: the frame
// flag (70) of the raster variables object ("ACAD_IMAGE_VARS"), else shown
// and plotted.
OdDbWipeoutFrame oddbImageFrame(OdDbDatabase* database);
