#pragma once
// What two classes of other programs that the stand-in keeps as read
// (drawing/DbKeptObject.h) show, read from their kept data; the data itself
// stays as the file held it.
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

enum class OdDbWipeoutFrame { kHidden = 0, kShown = 1, kShownNotPlotted = 2 };
OdDbWipeoutFrame oddbWipeoutFrame(OdDbDatabase* database);

// Whether the frames of images show and plot (IMAGEFRAME), in the same
// three settings: the frame flag (70) of the raster variables object
// ("ACAD_IMAGE_VARS"), else shown and plotted. Wipeouts do not follow it.
using OdDbImageFrame = OdDbWipeoutFrame;
OdDbImageFrame oddbImageFrame(OdDbDatabase* database);
