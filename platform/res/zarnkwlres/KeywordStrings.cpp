// The host's keyword library: command names and keyword lists, the local
// words first, then the global words each with a leading underscore.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {10001, L"Yes No _ Yes No"},
    {20280, L"Center _Center"},
    {20281, L"Cube Length _Cube Length"},
    {20282, L"2Point _2Point"},
    {25008, L"Path Direction Taper _Path Direction Taper"},
    {250080, L"SOlid SUrface _SOlid SUrface"},
    {250081, L"MOde _MOde"},
    {250082, L"Path Direction Taper Expression _Path Direction Taper Expression"},
    {250083, L"Expression _Expression"},
    {50001, L"Area Object _Area Object"},
    {50002, L"Remove Insert _Remove Insert"},
    {45000,
     L"Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock "
     L"_Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock"},
    {63147, L"PFACE"},
    {63241, L"Rulesurf"},
    {63262, L"Revsurf"},
    {63340, L"Mesh"},
    {64429, L"CONVTONURBS"},
    {64437, L"CONVTOMESH"},
    {64439, L"CVADD"},
    {64445, L"CVREMOVE"},
    {64250, L"LAYER"},
    // printdesk: keyword lists of -PLOT and its page settings, of zarnxout
    // and autopublish, and the local names of its commands.
    {55000, L"Yes No YBP NBP _Yes No YBP NBP"},
    {55001, L"Inches Millimeters _Inches Millimeters"},
    {55002, L"As Wireframe Hidden Visual Rendered _As Wireframe Hidden Visual Rendered"},
    {55003,
     L"3dWireframe,3 3dHidden,H Realistic,R Conceptual,C Other,O "
     L"_3dWireframe,3 3dHidden,H Realistic,R Conceptual,C Other,O"},
    {55004, L"Display Extents Limits View Window _Display Extents Limits View Window"},
    {55005, L"Portrait Landscape _Portrait Landscape"},
    {55006, L"Yes No Quality _Yes No Quality"},
    {55007,
     L"Draft Preview Normal pResentation Maximum Custom _Draft Preview Normal pResentation Maximum Custom"},
    {55014,
     L"Eps PDF BMP PNG JPG WMF EMF DWF DWFx Hpgl hPGl2 _Eps PDF BMP PNG JPG WMF EMF DWF DWFx Hpgl hPGl2"},
    {55015, L"Yes No Advance _Yes No Advance"},
    {55016, L"Display Extents Layout View Window _Display Extents Layout View Window"},
    {55017, L"AutoPublish Location _AutoPublish Location"},
    {55020, L"Center _Center"},
    {55021, L"F _F"},
    {64200, L"PREVIEW"},
    {64201, L"ADDPLWIZGUIDE"},
    {64202, L"PLOTTERMANAGER"},
    {64203, L"PAGESETUP"},
    {64204, L"PSETUP"},
    {64205, L"PLOT"},
    {64206, L"PLOTSTAMP"},
    {64207, L"PSETUPIN"},
    {64208, L"PLOTSTYLE"},
    {64209, L"+PUBLISH"},
    {64210, L"ADDPLWIZ"},
    {64211, L"PUBLISH"},
    {64212, L"-PUBLISH"},
    {64213, L"STYLESMANAGER"},
    {64214, L"-PLOT"},
    {64215, L"-PSETUPIN"},
    {64216, L"CONVERTPSTYLES"},
    {64217, L"-PLOTSTAMP"},
    {64218, L"-PLOTSTYLE"},
    {64219, L"ZARNXOUT"},
    {64220, L"AUTOPUBLISH"},
    {36000, L"Object Height Width Justify _Object Height Width Justify"},
    {36001, L"Left Center Right _Left Center Right"},
    {36002, L"Arc Undo _Arc Undo"},
    {36003, L"Arc Undo Close _Arc Undo Close"},
    {36004, L"Direction Line Second Undo _Direction Line Second Undo"},
    {36005, L"Direction Line Second Undo Close _Direction Line Second Undo Close"},
    {25046, L"Scale PScale Xscale PXscale Yscale PYscale Zscale PZscale Rotate PRotate Basepoint Geographic _Scale PScale Xscale PXscale Yscale PYscale Zscale PZscale Rotate PRotate Basepoint Geographic"},
    {25047, L"Corner XYZ _Corner XYZ"},
    {25045, L"Corner _Corner"},
    {30092, L"Object X Y Z _Object X Y Z"},
    {300931, L"STart Reverse EXpression _STart Reverse EXpression"},
    {30093, L"STart EXpression _STart EXpression"},
    {300932, L"STart _STart"},
    {300933, L"STart Reverse _STart Reverse"},
    {64436, L"Objects _Objects"},
    {25109, L"Guides Path Cross Settings MOde  _Guides Path Cross Settings MOde"},
};

const ZarnResourceTable kTable = zarnStringTable(kStrings);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
