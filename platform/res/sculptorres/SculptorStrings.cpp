// sculptor's resources, which spacekit, light and shadekit share: the
// dialogs and bitmaps of every language; the texts and the dialogs that
// show words are in the language tables (those laid out alike in both
// languages in SculptorWordDialogs.inc).
#include "SculptorLanguages.h"

#include <iterator>

#include <mfc/WinStyles.h>

namespace {

const ZarnDialogTemplate* const kDialogs[] = {&kLightListDialog};

// The two dials of VPOINT's picture, drawn on 232 x 170 pixels: the angle
// in the XY plane on a compass about (71, 68), the angle from the plane on
// a half dial about (155, 68).
const unsigned char kViewpointDials[] = {
#include "ViewpointDials.inc"
};

// The point cloud manager's pictures on white, its transparent colour: the
// view buttons (8630 list, 8631 tree), the sort arrows (8632 ascending, 8633
// descending, 14 x 14) and the row icons (8637 point cloud, 8642 scan).
const unsigned char kPointCloudListView8630[] = {
#include "PointCloudListView8630.inc"
};
const unsigned char kPointCloudTreeView8631[] = {
#include "PointCloudTreeView8631.inc"
};
const unsigned char kPointCloudSortUp8632[] = {
#include "PointCloudSortUp8632.inc"
};
const unsigned char kPointCloudSortDown8633[] = {
#include "PointCloudSortDown8633.inc"
};
const unsigned char kPointCloudIcon8637[] = {
#include "PointCloudIcon8637.inc"
};
const unsigned char kPointCloudScan8642[] = {
#include "PointCloudScan8642.inc"
};

const ZarnBitmapEntry kBitmaps[] = {
    {7012, kViewpointDials, sizeof(kViewpointDials)},
    kLightListBitmaps[0], kLightListBitmaps[1], kLightListBitmaps[2], kLightListBitmaps[3],
    {8630, kPointCloudListView8630, sizeof(kPointCloudListView8630)},
    {8631, kPointCloudTreeView8631, sizeof(kPointCloudTreeView8631)},
    {8632, kPointCloudSortUp8632, sizeof(kPointCloudSortUp8632)},
    {8633, kPointCloudSortDown8633, sizeof(kPointCloudSortDown8633)},
    {8637, kPointCloudIcon8637, sizeof(kPointCloudIcon8637)},
    {8642, kPointCloudScan8642, sizeof(kPointCloudScan8642)},
};

// The Mesh Primitive Options dialog's icons, 16 x 16: the primitives of
// its tree (3610 to 3616) and its view buttons (3617 orbit, 3618 pan, 3619
// zoom window, 3620 zoom extents).
const unsigned char kMeshIcon3610[] = {
#include "MeshIcon3610.inc"
};
const unsigned char kMeshIcon3611[] = {
#include "MeshIcon3611.inc"
};
const unsigned char kMeshIcon3612[] = {
#include "MeshIcon3612.inc"
};
const unsigned char kMeshIcon3613[] = {
#include "MeshIcon3613.inc"
};
const unsigned char kMeshIcon3614[] = {
#include "MeshIcon3614.inc"
};
const unsigned char kMeshIcon3615[] = {
#include "MeshIcon3615.inc"
};
const unsigned char kMeshIcon3616[] = {
#include "MeshIcon3616.inc"
};
const unsigned char kMeshIcon3617[] = {
#include "MeshIcon3617.inc"
};
const unsigned char kMeshIcon3618[] = {
#include "MeshIcon3618.inc"
};
const unsigned char kMeshIcon3619[] = {
#include "MeshIcon3619.inc"
};
const unsigned char kMeshIcon3620[] = {
#include "MeshIcon3620.inc"
};
// Its preview's cursors: 3500 wheel zoom, 3501 orbit, 3502 pan.
const unsigned char kMeshCursor3500[] = {
#include "MeshCursor3500.inc"
};
const unsigned char kMeshCursor3501[] = {
#include "MeshCursor3501.inc"
};
const unsigned char kMeshCursor3502[] = {
#include "MeshCursor3502.inc"
};

const ZarnRawResource kRaws[] = {
    kLightListMenus[0], kLightListMenus[1], kLightListMenus[2],
    {3, 3610, kMeshIcon3610, sizeof(kMeshIcon3610)},
    {3, 3611, kMeshIcon3611, sizeof(kMeshIcon3611)},
    {3, 3612, kMeshIcon3612, sizeof(kMeshIcon3612)},
    {3, 3613, kMeshIcon3613, sizeof(kMeshIcon3613)},
    {3, 3614, kMeshIcon3614, sizeof(kMeshIcon3614)},
    {3, 3615, kMeshIcon3615, sizeof(kMeshIcon3615)},
    {3, 3616, kMeshIcon3616, sizeof(kMeshIcon3616)},
    {3, 3617, kMeshIcon3617, sizeof(kMeshIcon3617)},
    {3, 3618, kMeshIcon3618, sizeof(kMeshIcon3618)},
    {3, 3619, kMeshIcon3619, sizeof(kMeshIcon3619)},
    {3, 3620, kMeshIcon3620, sizeof(kMeshIcon3620)},
    {1, 3500, kMeshCursor3500, sizeof(kMeshCursor3500)},
    {1, 3501, kMeshCursor3501, sizeof(kMeshCursor3501)},
    {1, 3502, kMeshCursor3502, sizeof(kMeshCursor3502)},
};

const ZarnLanguageTable* const kLanguages[] = {&kSculptorEnglish, &kSculptorChinese, &kLightEnglish, &kLightChinese, &kSculptorHelpEnglish,
                                               &kSculptorHelpChinese};

const ZarnResourceTable kTable = zarnWithRawResources(
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), kBitmaps, std::size(kBitmaps), kLanguages),
    kRaws);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
