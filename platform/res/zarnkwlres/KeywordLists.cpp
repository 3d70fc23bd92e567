// The keyword lists: the local words, the ones a prompt shows in its
// brackets, then the global words each with a leading underscore. They are
// the same in both languages: the Chinese prompts show these words after
// their Chinese names, and they are what the user types either way.
#include "KeywordLanguages.h"

namespace {

const ZarnStringEntry kLists[] = {
    {10001, L"Yes No _ Yes No"},
    {20280, L"Center _Center"},
    {20281, L"Cube Length _Cube Length"},
    {20282, L"2Point _2Point"},
    {20380, L"Diameter _Diameter"},
    {20381, L"2Point Axis Top _2Point Axis Top"},
    {20382, L"2Point Axis Top _2Point Axis Top"},
    {20383, L"3P 2P Ttr Elliptical _3P 2P Ttr Elliptical"},
    {20384, L"Center _Center"},
    {25008, L"Path Direction Taper _Path Direction Taper"},
    {25028, L"Diameter _ Diameter"},
    {25029, L"Axisendpoint Turns turnHeight tWist _ Axisendpoint Turns turnHeight tWist"},
    {25030, L"CW CCW _CW CCW"},
    {25045, L"Corner _Corner"},
    {25046,
     L"Scale PScale Xscale PXscale Yscale PYscale Zscale PZscale Rotate PRotate Basepoint Geographic "
     L"_Scale PScale Xscale PXscale Yscale PYscale Zscale PZscale Rotate PRotate Basepoint Geographic"},
    {25047, L"Corner XYZ _Corner XYZ"},
    {30003, L"Inscribed _Inscribed"},
    {30004, L"Circumscribed _Circumscribed"},
    {30005, L"2Point Axis Top _2Point Axis Top"},
    {30006, L"2Point Axis _2Point Axis"},
    {30008, L"2Point _2Point"},
    {30011, L"Sides Edge _Sides Edge"},
    {30015, L"Object View Zaxis XY YZ ZX Last 3points Entity _Object View Zaxis XY YZ ZX Last 3points Entity"},
    {30032, L"Displacement _Displacement"},
    {30048, L"Exit Undo _Exit Undo"},
    {30057, L"Xaxis Yaxis Zaxis _Xaxis Yaxis Zaxis"},
    {30092, L"Object X Y Z _Object X Y Z"},
    {30093, L"STart EXpression _STart EXpression"},
    {30094,
     L"A AO Object View Xaxis Yaxis Zaxis Last 2points Entity  "
     L"_A AO Object View Xaxis Yaxis Zaxis Last 2points Entity"},
    {30095, L"Reference _Reference"},
    {30096, L"Copy Reference Multiple _Copy Reference Multiple"},
    {30097, L"Points _Points"},
    {30098, L"Between Fill _Between Fill"},
    {35002, L"Copy Reference _Copy Reference"},
    {35003, L"Points _Points"},
    {35029, L"2P 3P Ttr _2P 3P Ttr"},
    {35030, L"Diameter _Diameter"},
    {35051, L"3P 2P Ttr _3P 2P Ttr"},
    {35052, L"2Point Diameter _2Point Diameter"},
    {35083, L"Rotate Tripod _Rotate Tripod"},
    {36000, L"Object Height Width Justify _Object Height Width Justify"},
    {36001, L"Left Center Right _Left Center Right"},
    {36002, L"Arc Undo _Arc Undo"},
    {36003, L"Arc Undo Close _Arc Undo Close"},
    {36004, L"Direction Line Second Undo _Direction Line Second Undo"},
    {36005, L"Direction Line Second Undo Close _Direction Line Second Undo Close"},
    {45000,
     L"Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock "
     L"_Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock"},
    {50001, L"Area Object _Area Object"},
    {50002, L"Remove Insert _Remove Insert"},
    {55000, L"Yes No YBP NBP _Yes No YBP NBP"},
    {55001, L"Inches Millimeters _Inches Millimeters"},
    {55002, L"As Wireframe Hidden Visual Rendered _As Wireframe Hidden Visual Rendered"},
    {55003,
     L"3dWireframe,3 3dHidden,H Realistic,R Conceptual,C Other,O "
     L"_3dWireframe,3 3dHidden,H Realistic,R Conceptual,C Other,O"},
    {55004, L"Display Extents Limits View Window _Display Extents Limits View Window"},
    {55005, L"Portrait Landscape _Portrait Landscape"},
    {55006, L"Yes No Quality _Yes No Quality"},
    {55007, L"Draft Preview Normal pResentation Maximum Custom _Draft Preview Normal pResentation Maximum Custom"},
    {55014, L"Eps PDF BMP PNG JPG WMF EMF DWF DWFx Hpgl hPGl2 _Eps PDF BMP PNG JPG WMF EMF DWF DWFx Hpgl hPGl2"},
    {55015, L"Yes No Advance _Yes No Advance"},
    {55016, L"Display Extents Layout View Window _Display Extents Layout View Window"},
    {55017, L"AutoPublish Location _AutoPublish Location"},
    {55020, L"Center _Center"},
    {55021, L"F _F"},
    {64436, L"Objects _Objects"},
    {250080, L"SOlid SUrface _SOlid SUrface"},
    {250081, L"MOde _MOde"},
    {250082, L"Path Direction Taper Expression _Path Direction Taper Expression"},
    {250083, L"Expression _Expression"},
    {300931, L"STart Reverse EXpression _STart Reverse EXpression"},
    {300932, L"STart _STart"},
    {300933, L"STart Reverse _STart Reverse"},
    {25109, L"Guides Path Cross Settings MOde  _Guides Path Cross Settings MOde"},
    {25033, L"Y N _ Yes No"},
    {25034, L"N X _ Next eXit"},
    {25035, L"X _ eXit"},
    {10412, L"Undo _Undo"},
};

}  // namespace

const ZarnLanguageTable kKeywordEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kLists);
const ZarnLanguageTable kKeywordChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kLists);
