/*
 * Puts the module's commands into one constant table and hands it out with its length. A row ties
 * a command's names, resource id and flags to two functions instantiated for its class. newCommand
 * builds the object on the drawing library's heap and returns null when memory runs out;
 * commandEntry passes that factory to RxCmdManager::cmdEntryPoint. Building the table creates no
 * command object, as only the addresses of these functions are stored. The factory needs the size
 * and default constructor of each class, so the headers that define them have to be included here.
 */
#include <sculptor/frame/CommandTable.h>

#include <sculptor/frame/CommandFactory.h>
#include <sculptor/frame/primitives/BoxCommand.h>
#include <sculptor/frame/primitives/ConeCommand.h>
#include <sculptor/frame/primitives/PolysolidJig.h>
#include <sculptor/frame/primitives/PyramidJig.h>
#include <sculptor/frame/primitives/SphereCommands.h>
#include <sculptor/frame/primitives/TorusJig.h>
#include <sculptor/frame/primitives/WedgeJig.h>
#include <sculptor/edges/ChamferEdgeCommand.h>
#include <sculptor/edges/FilletEdgeCommand.h>
#include <sculptor/edges/XEdgesCommand.h>
#include <sculptor/profiles/ExtrudeCommand.h>
#include <sculptor/profiles/HelixCommand.h>
#include <sculptor/profiles/LoftCommand.h>
#include <sculptor/profiles/PlanesurfCommand.h>
#include <sculptor/profiles/RevolveCommand.h>
#include <sculptor/profiles/SweepCommand.h>
#include <sculptor/profiles/SurfOffsetCommand.h>
#include <sculptor/profiles/TabsurfCommand.h>
#include <sculptor/profiles/ThickenCommand.h>
#include <sculptor/solidedit/InterfereCommand.h>
#include <sculptor/solidedit/ImprintCommand.h>
#include <sculptor/solidedit/IntersectCommand.h>
#include <sculptor/solidedit/MasspropCommand.h>
#include <sculptor/solidedit/SolidEditCommand.h>
#include <sculptor/solidedit/SubInterfereCommand.h>
#include <sculptor/solidedit/SubtractCommand.h>
#include <sculptor/solidedit/UnionCommand.h>
#include <sculptor/transform/DonutCommand.h>
#include <sculptor/transform/DxbinCommand.h>
#include <sculptor/transform/Face3dCommand.h>
#include <sculptor/transform/Mesh3dCommand.h>
#include <sculptor/transform/PFaceCommand.h>
#include <sculptor/transform/Poly3dCommand.h>
#include <sculptor/transform/RevsurfCommand.h>
#include <sculptor/transform/RulesurfCommand.h>
#include <sculptor/transform/Mirror3dCommand.h>
#include <sculptor/transform/Move3dCommand.h>
#include <sculptor/transform/Regen3Command.h>
#include <sculptor/transform/Rotate3dCommand.h>
#include <sculptor/transform/Rotate3dViewCommand.h>
#include <sculptor/transform/Scale3dCommand.h>
#include <sculptor/transform/SubVPointCommand.h>
#include <sculptor/transform/VPointCommand.h>
#include <sculptor/mesh/MeshCommand.h>
#include <sculptor/mesh/ConvtoMeshCommand.h>
#include <sculptor/mesh/ConvtoNurbsCommand.h>
#include <sculptor/mesh/ConvtoSolidCommands.h>
#include <sculptor/mesh/CvaddCommand.h>
#include <sculptor/mesh/CvRemoveCommand.h>
#include <sculptor/mesh/CvVisibilityCommands.h>
#include <sculptor/section/FlatShotCommand.h>
#include <sculptor/section/SectionBlockCommand.h>
#include <sculptor/section/SectionCommand.h>
#include <sculptor/section/SliceCommand.h>
#include <sculptor/section/SolProfCommand.h>
#include <sculptor/section/SolDrawCommand.h>
#include <sculptor/section/SolViewCommand.h>
#include <sculptor/section/SectionObjectCommands.h>
#include <sculptor/section/SectionPlaneCommand.h>
#include <sculptor/pointcloud/PointCloudAttachCommand.h>
#include <sculptor/pointcloud/PointCloudStylizeCommand.h>
#include <sculptor/pointcloud/PointCloudManager.h>

#include <type_traits>

namespace {

// Command appears in none of the parameters, so it cannot be deduced and each row has to name it.
// The class must convert to RxCommand and be constructible without arguments, because newCommand
// does both; a class that does not fit fails to compile at its row. The default local name may be
// left out and is then null.
template <class Command>
constexpr SculptorCommand row(const wchar_t* globalName, unsigned localNameId, int flags,
                              const wchar_t* localNameDefault = nullptr) {
  // The values follow the member order of SculptorCommand, which differs from the parameter order:
  // the default local name comes before the flags. The Polysolid row thus becomes L"Polysolid",
  // 64417, L"POLYSOLID", 0 and its two functions. Both functions come from the same Command, so a
  // row cannot pair the factory of one class with the entry of another.
  return {globalName,          localNameId,           localNameDefault,
          flags,               &newCommand<Command>,  &commandEntry<Command>};
}

// A new command needs its header above and one row here; the count follows by itself. The rows are
// sorted neither by name nor by id, so a search has to walk through them. The flags are bits
// combined in one number: 0x10042 is 0x10000, 0x40 and 0x2 together. A leading hyphen belongs to
// the name, so INTERFERE and -INTERFERE are separate commands with their own classes. 3DSCALE has
// the id 0 and no default local name, so code that reads the rows must be ready to find neither.
const SculptorCommand kCommands[] = {
    row<CKvBoxCmd>(L"BOX", 63000, 0),
    row<CKvWedgeCmd>(L"Wedge", 63001, 0),
    row<CKvConeCmd>(L"Cone", 63002, 0),
    row<CCylinderCmd>(L"Cylinder", 63006, 0),
    row<CKvPyramidCmd>(L"PYRAMID", 63008, 0),
    row<CKvTorusCmd>(L"Torus", 63007, 0),
    row<CKvSphereCmd>(L"Sphere", 63003, 0),
    row<CKvDishCmd>(L"Dish", 63004, 0),
    row<CKvDomeCmd>(L"Dome", 63005, 0),
    row<CKvPolysolidCmd>(L"Polysolid", 64417, 0, L"POLYSOLID"),
    row<CKvHelixCmd>(L"HELIX", 63121, 0),
    row<CKv3dFaceCmd>(L"3dFace", 63283, 0),
    row<CKv3DMeshCmd>(L"3DMesh", 63339, 0),
    row<CKvPFaceCmd>(L"PFACE", 63147, 0),
    row<CKvDonutCmd>(L"DONUT", 63227, 0),
    row<CKv3DPolyCmd>(L"3DPOLY", 63080, 0),
    row<CKvSectionCmd>(L"SECTION", 63010, 0),
    row<CKvLoftCmd>(L"LOFT", 63014, 0x2),
    row<CKvExtrudeCmd>(L"EXTRUDE", 63011, 0x2),
    row<CJwSliceCmd>(L"SLICE", 63018, 0),
    row<CJwIntersectCmd>(L"Intersect", 63021, 0),
    row<CJwSweepCmd>(L"SWEEP", 63013, 0x6),
    row<CKvSubtractCmd>(L"SUBTRACT", 63020, 0),
    row<CKvUnionCmd>(L"Union", 63019, 0),
    row<CKvRevolveCmd>(L"Revolve", 63012, 0x10002),
    row<CKvFlatShotCmd>(L"FLATSHOT", 63391, 0x40),
    row<CKvSolDrawCmd>(L"soldraw", 63015, 0x2000000),
    row<CKvSolProfCmd>(L"SOLPROF", 63023, 0),
    row<CKvSolViewCmd>(L"SolView", 63016, 0x2000000),
    row<CJwSolidEditCmd>(L"SOLIDEDIT", 63022, 0),
    row<CKvImprintCmd>(L"IMPRINT", 63129, 0),
    row<CKvRevsurfCmd>(L"Revsurf", 63262, 0),
    row<CKv3dMoveCmd>(L"3DMOVE", 63049, 0x10042),
    row<CKv3dScaleCmd>(L"3DSCALE", 0, 0x10042),
    row<CKvRulesurfCmd>(L"Rulesurf", 63241, 0),
    row<CKvTabsurfCmd>(L"Tabsurf", 63242, 0),
    row<CKvRotate3dCmd>(L"ROTATE3d", 63047, 0x2000002),
    row<CKv3dRotateCmd>(L"3DROTATE", 63048, 0x10042),
    row<Mirror3dCmd>(L"Mirror3d", 63085, 0x2000002),
    row<CKvLiveSectionCmd>(L"LiveSection", 64392, 0x6),
    row<CKvSectionPlaneJogCmd>(L"SectionPlaneJog", 64391, 0x6),
    row<CKvMeshCmd>(L"Mesh", 63340, 0),
    row<CKvSectionPlaneCmd>(L"SectionPlane", 63284, 0x40),
    row<CKvSectionPlaneToBlockCmd>(L"SECTIONPLANETOBLOCK", 64400, 0x42),
    row<CKvThickenCmd>(L"Thicken", 63279, 0x6),
    row<CJwXEdges>(L"XEdges", 63286, 0x10002),
    row<CJwCharmerEdge>(L"CHAMFEREDGE", 64416, 0),
    row<CKvInterfereCmd>(L"INTERFERE", 63017, 0x40),
    row<CKvSubInterfereCmd>(L"-INTERFERE", 63230, 0x40),
    row<CJwFilletEdge>(L"FILLETEDGE", 63044, 0),
    row<CKvMasspropCmd>(L"Massprop", 63270, 0x90000),
    row<CKvDxbinCmd>(L"Dxbin", 63256, 0),
    row<CKvConvtoNurbsCmd>(L"CONVTONURBS", 64429, 0x2),
    row<CKvConvtosolidCmd>(L"CONVTOSOLID", 64430, 0x2),
    row<CKvSurfOffsetCmd>(L"SURFOFFSET", 64431, 0x6),
    row<CKvConvtosurfaceCmd>(L"CONVTOSURFACE", 64434, 0x2),
    row<CKvPlanesurfCmd>(L"PLANESURF", 64435, 0x6),
    row<CKvConvtoMeshCmd>(L"CONVTOMESH", 64437, 0x2),
    row<CKvRegen3Cmd>(L"REGEN3", 64438, 0x2010014),
    row<CKvCvRemoveCmd>(L"CVREMOVE", 64445, 0x6),
    row<CKvCvShowCmd>(L"CVSHOW", 64447, 0x6),
    row<CKvCvHideCmd>(L"CVHIDE", 64448, 0x6),
    row<CKvCvaddCmd>(L"CVADD", 64439, 0x6),
    row<CKvSubVPointCmd>(L"-VPoint", 63207, 0x10040),
    row<CDdvPointCmd>(L"VPoint", 64426, 0x40),
    row<CJwPointCloudAttachCmd>(L"POINTCLOUDATTACH", 64449, 0x4),
    row<CJwPointCloudStylizeCmd>(L"POINTCLOUDSTYLIZE", 64450, 0x4),
    row<CJwPointCloudManagerCmd>(L"POINTCLOUDMANAGER", 64452, 0x4),
};

}  // namespace

// The division gives the number of rows because kCommands is still an array in this scope; through
// a pointer it would give a wrong count. The table has static storage, so what is returned stays
// valid while the module is loaded, and the caller has nothing to free.
SculptorCommandTable sculptorCommands() { return {kCommands, sizeof(kCommands) / sizeof(kCommands[0])}; }
