// zarn in English on one script per family of sculptor's commands: every
// prompt is English, the keywords each prompt shows are the ones it takes,
// the results are those the answers ask for, and no line holds a CJK
// character.
#include "ZarnScriptRun.h"

#include <testing/TestLanguage.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One script and the texts its output must contain, in that order. The name becomes part of the
// gtest name and of the name given to the script run, so it has to be unique and made of letters
// and digits.
struct FamilyCase {
  const char* name;
  const char* script;
  // The loop in the test stops at the null, so a table that lacks it would be read past its end.
  const char* const* inOrder;  // null-terminated
  // Cases that leave this out run from a script file; the keyboard extrusion overrides it because
  // its deletion prompt appears for typed input.
  ZarnInput input = ZarnInput::kScriptFile;
};

// Lets gtest print the family's name in a failure instead of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const FamilyCase& c) { return out << c.name; }

// Volumes: the cube 5 * 5 * 5 = 125, the box 10 * 5 * 3 = 150 with its height taken as the
// distance between two points, and the wedge half of a cube of 2, so 4. The length default
// <5.0000> is the first cube's length carried over. The last box has corners with the same X, so
// its length is zero and it is refused.
const char* const kBoxes[] = {
    "Specify first corner or [Center]: C", "Specify center: 0,0,0", "Specify corner or [Cube/Length]: C",
    "Specify length: 5", "Volume: 125.0000",
    "Specify other corner or [Cube/Length]: L", "Specify length <5.0000>: 10", "Specify width: 5",
    "Specify height or [2Point]: 2P", "Specify first point: 0,0,0", "Specify second point: 0,0,3",
    "Volume: 150.0000",
    "Specify other corner or [Cube/Length]: C", "Volume: 4.0000",
    "Specify other corner or [Cube/Length]: 0,10,10", "Zero-length box not allowed.", nullptr};

// Volumes: the cone pi * 4 * 2 * 6 / 3 = 50.2655, the cylinder with radius 2 and height 5 gives
// 62.8319, the sphere of radius 5 gives 523.5988 and the dish, half of such a sphere, 261.7994.
// For the torus the two points give the tube radius 4, so 2 * pi^2 * 10 * 16 = 3158.2734. The
// cylinder's defaults come from the cone: radius 4, shown as 8 for the diameter, and height 6. The
// order of the commands therefore matters.
const char* const kRoundPrimitives[] = {
    "Specify center point of base or [3P/2P/Ttr/Elliptical]: E", "Specify endpoint of first axis or [Center]: C",
    "Specify center point: 0,0,0", "Specify distance to first axis: 4,0,0", "Specify endpoint of second axis: 0,2,0",
    "Specify height or [2Point/Axis endpoint/Top radius]: A", "Specify axis endpoint: 0,0,6", "Volume: 50.2655",
    "Specify base radius or [Diameter] <4.0000>: D", "Specify diameter <8.0000>: 4",
    "Specify height or [2Point/Axis endpoint] <6.0000>: 2P", "Volume: 62.8319",
    "Specify center point or [3P/2P/Ttr]: 2P", "Specify first endpoint of diameter: 20,0,0",
    "Specify second endpoint of diameter: 30,0,0", "Volume: 523.5988",
    "Specify radius or [Diameter]: D", "Specify diameter of torus: 20", "Specify tube radius or [2Point/Diameter]: 2P",
    "Volume: 3158.2734",
    "Specify center of dish: 60,0,0", "Specify radius of dish or [Diameter]: D", "Specify diameter of dish: 10",
    "Volume: 261.7994", nullptr};

const char* const kPyramidAndHelix[] = {
    " 4 sides  Circumscribed\n", "Specify center point of base or [Edge/Sides]: S", "Enter number of sides <4>: 6",
    "Specify center point of base or [Edge/Sides]: E", "Specify first endpoint of edge: 40,0,0",
    "Specify second endpoint of edge: 44,0,0", "Specify height or [2Point/Axis endpoint/Top radius]: T",
    "Specify top radius <0.0000>: 1", "Specify height or [2Point/Axis endpoint]: 5",
    // A hexagonal frustum about inradii 2√3 and 1, 5 high.
    "Volume: 95.0555",
    "Number of turns = 3.0000     Twist=CCW", "Specify top radius or [Diameter] <5.0000>: D",
    "Specify helix height or [Axis endpoint/Turns/turn Height/tWist] <1.0000>: T", "Enter number of turns <3.0000>: 4",
    "Enter twist direction of helix [CW/CCW] <CCW>: CW", "Specify distance between turns <0.2500>: 2.5",
    "Top radius: 3.0000", "Turns: 4.0000", "Height: 10.0000", nullptr};

// The first profile is extruded as a surface: four sides of 10 * 5 give area 200, without caps.
// The mode carries over to the next command, which has to set it back to solid. The solids on the
// same 10 x 10 profile are 3 high by direction, 8 by expression and 7 along the path, hence 300,
// 800 and 700. The height default stays at 5 throughout, since a direction or an expression
// doesn't replace it.
const char* const kExtrusions[] = {
    "Current wire frame density:  ISOLINES=4, Closed profiles creation mode = Solid",
    "Select objects to extrude or [MOde]: MO", "Closed profiles creation mode [SOlid/SUrface] <Solid>: SU",
    "Specify height of extrusion or [Direction/Path/Taper angle/Expression]: T",
    "Specify angle of taper for extrusion or [Expression] <0>: 0", "Area: 200.0000",
    "Closed profiles creation mode = Surface", "Closed profiles creation mode [SOlid/SUrface] <Solid>: SO",
    "[Direction/Path/Taper angle/Expression] <5.0000>: D", "Specify start point of direction: 0,0,0",
    "Specify end point of direction: 0,0,3", "Volume: 300.0000",
    "[Direction/Path/Taper angle/Expression] <5.0000>: E", "Enter an expression: 2*4", "Volume: 800.0000",
    "[Direction/Path/Taper angle/Expression] <5.0000>: P", "Select extrusion path or [Taper angle]: 60,0,3.5",
    "Volume: 700.0000", nullptr};

// Typed at the keyboard, EXTRUDE asks whether to delete the profile.
const char* const kKeyboardExtrusion[] = {
    "Specify height of extrusion or [Direction/Path/Taper angle/Expression]: 5",
    "Delete defining objects? [Yes/No] <Yes>: N", "2 found", "LWPOLYLINE", "3DSOLID", nullptr};

// The boxes overlap in 5 * 10 * 5 = 250, so 1000 - 250 = 750 is left. The second SUBTRACT picks
// the same solid for both sets and the UNION picks a single one, which brings out the two
// refusals.
const char* const kBooleans[] = {
    "Select solids, surfaces, and regions to subtract from...", "Select solids, surfaces, and regions to subtract...",
    "Volume: 750.0000", "No solids, surfaces, or regions selected.",
    "At least 2 solids, surfaces or coplanar regions must be selected.", nullptr};

// The extents trace each step. The 10 x 20 x 30 box turned 90 about X spans Y -30 to 0 and Z 0 to
// 20; turned -90 about Z it spans X -30 to 0 and Y -10 to 0. Moved by 100 and doubled about
// (100,0,0) it reaches X 40 to 100, and the mirror turns that into -100 to -40. "1 found" shows
// the mirrored source is gone, "2 found" that the rotated copy was added. The later default <90>
// is the angle used just before.
const char* const kTransforms[] = {
    "Current positive angle:  ANGDIR=counterclockwise ANGBASE=0",
    "Specify first point on axis or define axis by\n[Object/Last/View/Xaxis/Yaxis/Zaxis/2points]: X",
    "Specify a point on the X axis <0,0,0>: ", "Specify rotation angle or [Reference]: R",
    "Specify the reference angle <0>: 0", "Specify the new angle: 90",
    "[Object/Last/View/Xaxis/Yaxis/Zaxis/2points]: 2points", "Specify first point on axis: 0,0,0",
    "Specify second point on axis: 0,0,10",
    "extents min X=-30.0000  Y=-10.0000  Z=0.0000", "max X=0.0000  Y=0.0000  Z=20.0000",
    "Specify base point or [Displacement] <Displacement>: D",
    "Specify displacement <0.0000, 0.0000, 0.0000>: 100,0,0",
    "Select base point: 100,0,0", "Specify scale factor or [Copy/Reference] <1.0000>: R",
    "Specify reference length <1.0000>: 1", "Specify new length or [Points] <1.0000>: 2",
    "extents min X=40.0000  Y=-20.0000  Z=0.0000", "max X=100.0000  Y=0.0000  Z=40.0000",
    "Specify first point of mirror plane (3 points) or\n  [Object/Last/Zaxis/View/XY/YZ/ZX/3points] <3points>: YZ",
    "Specify point on YZ plane <0,0,0>: ", "Delete source objects? [Yes/No] <No>: Y", "1 found",
    "extents min X=-100.0000  Y=-20.0000  Z=0.0000", "max X=-40.0000  Y=0.0000  Z=40.0000",
    "Current positive angle in UCS:  ANGDIR=counterclockwise  ANGBASE=0",
    "Specify rotation angle or [Copy/Multiple/Reference] <0>: C", "Rotating a copy of the selected objects.",
    "2 found",
    "Specify rotation angle or [Copy/Multiple/Reference] <90>: M",
    "Specify rotation angle or [angle Between items/Fill angle]: F", "Specify fill angle <360>: 90",
    "Specify total number of items: 3", nullptr};

// Angles 30 and 20 give (cos 20 * cos 30, cos 20 * sin 30, sin 20) = (0.8138, 0.4698, 0.3420).
// Each command prints the view direction on starting, so a result shows up in the next command's
// first line, and the last -VPOINT is there to print the second one. A typed vector is shown at
// its own length, not made unit.
const char* const kViewPoints[] = {
    "Current view direction:  VIEWDIR=0.0000,0.0000,1.0000",
    "Specify a view point or [Rotate] <display compass and tripod>: R",
    "Enter angle in XY plane from X axis <270>: 30", "Enter angle from XY plane <90>: 20",
    "Current view direction:  VIEWDIR=0.8138,0.4698,0.3420",
    "Specify a view point or [Rotate] <display compass and tripod>: 1,-1,1",
    "Current view direction:  VIEWDIR=1.0000,-1.0000,1.0000", nullptr};

// Texts that end right after the colon belong to empty answers, or to answers this table leaves
// unchecked. For the mesh only the first and last of its four vertices are listed. In the
// polyline, Close is offered from the second segment on, so U takes the prompt back to [Undo]
// alone.
const char* const kClassicEntities[] = {
    "Specify inside diameter of donut <0.5000>: 2", "Specify outside diameter of donut <1.0000>: 3",
    "Specify center of donut or <exit>: ",
    "Specify first point or [Invisible]: I", "Specify first point or [Invisible]: 0,0,0",
    "Specify second point or [Invisible]: 10,0,0", "Specify third point or [Invisible] <exit>: 10,10,0",
    "Specify fourth point or [Invisible] <create three-sided face>: ",
    "Enter mesh size in M direction: 2", "Enter mesh size in N direction: 2",
    "Specify location for vertex (0, 0): ", "Specify location for vertex (1, 1): ",
    "Specify start point of polyline: 0,0,0", "Specify endpoint of line or [Undo]: 10,0,0",
    "Specify endpoint of line or [Close/Undo]: U", "Specify endpoint of line or [Undo]: 10,10,0",
    "Specify endpoint of line or [Close/Undo]: C", nullptr};

// A blank line in a script is an empty answer: it ends a selection, takes a default or leaves a
// command. LIST L prints the newest entity, which is where the volumes and areas in the tables
// come from. Entities stay in the drawing for the rest of their script, so L depends on the order
// of creation. The path extrusion picks its profile at 65,0 because the newest entity there is the
// line used as path.
const FamilyCase kFamilies[] = {
    {"Boxes",
     "BOX\nC\n0,0,0\nC\n5\nLIST L\n\n"
     "BOX\n20,0,0\nL\n10\n5\n2P\n0,0,0\n0,0,3\nLIST L\n\n"
     "WEDGE\n40,0,0\nC\n2\nLIST L\n\n"
     "BOX\n0,0,0\n0,10,10\n10,10,0\n5\n",
     kBoxes},
    {"RoundPrimitives",
     "CONE\nE\nC\n0,0,0\n4,0,0\n0,2,0\nA\n0,0,6\nLIST L\n\n"
     "CYLINDER\n10,0,0\nD\n4\n2P\n0,0,0\n0,0,5\nLIST L\n\n"
     "SPHERE\n2P\n20,0,0\n30,0,0\nLIST L\n\n"
     "TORUS\n0,30,0\nD\n20\n2P\n0,0,0\n0,4,0\nLIST L\n\n"
     "DISH\n60,0,0\nD\n10\nLIST L\n\n",
     kRoundPrimitives},
    {"PyramidAndHelix",
     "PYRAMID\nS\n6\nE\n40,0,0\n44,0,0\nT\n1\n5\nLIST L\n\n"
     "HELIX\n0,60,0\n5\nD\n6\nT\n4\nW\nCW\nH\n2.5\nLIST L\n\n",
     kPyramidAndHelix},
    {"Extrusions",
     "PLINE 0,0 10,0 10,10 0,10 C\nEXTRUDE MO SU L\n\nT\n0\n5\nLIST L\n\n"
     "PLINE 20,0 30,0 30,10 20,10 C\nEXTRUDE MO SO L\n\nD\n0,0,0\n0,0,3\nLIST L\n\n"
     "PLINE 40,0 50,0 50,10 40,10 C\nEXTRUDE L\n\nE\n2*4\nLIST L\n\n"
     "PLINE 60,0 70,0 70,10 60,10 C\nLINE 60,0,0 60,0,7\n\nEXTRUDE 65,0\n\nP\n60,0,3.5\nLIST L\n\n",
     kExtrusions},
    {"ExtrusionAtTheKeyboard",
     "SETVAR DELOBJ -1\nPLINE 0,0 10,0 10,10 0,10 C\nEXTRUDE L\n\n5\nN\nLIST ALL\n\n", kKeyboardExtrusion,
     ZarnInput::kStandardInput},
    {"Booleans",
     "BOX 0,0,0 10,10,10\nBOX 5,0,0 20,10,5\nSUBTRACT 0,5\n\n20,5\n\nLIST L\n\n"
     "BOX 0,30,0 10,40,10\nSUBTRACT L\n\nL\n\n"
     "UNION L\n\n",
     kBooleans},
    {"Transforms",
     "BOX 0,0,0 10,20,30\n"
     "ROTATE3D L\n\nX\n\nR\n0\n90\n"
     "ROTATE3D L\n\n2points\n0,0,0\n0,0,10\n-90\nLIST L\n\n"
     "3DMOVE L\n\nD\n100,0,0\n"
     "3DSCALE L\n\n100,0,0\nR\n1\n2\nLIST L\n\n"
     "MIRROR3D L\n\nYZ\n\nY\nLIST ALL\n\n"
     "3DROTATE L\n\n0,0,0\nC\n90\nLIST ALL\n\n"
     "3DROTATE L\n\n0,0,0\nM\nF\n90\n3\n",
     kTransforms},
    {"ViewPoints", "-VPOINT R\n30\n20\n-VPOINT 1,-1,1\n-VPOINT\n\n", kViewPoints},
    {"ClassicEntities",
     "DONUT\n2\n3\n0,0\n\n"
     "3DFACE\nI\n0,0,0\n10,0,0\n10,10,0\n\n\n"
     "3DMESH\n2\n2\n0,20\n1,20\n0,21\n1,21\n"
     "3DPOLY\n0,0,0\n10,0,0\n10,10,0\nU\n10,10,0\n0,10,0\nC\n",
     kClassicEntities},
};

class EnglishFamilies : public ::testing::TestWithParam<FamilyCase> {};

// Searches the whole output of one run for the case's texts from front to back, so texts between
// them are allowed but a changed order is not.
TEST_P(EnglishFamilies, PromptAndTakeEnglishWords) {
  // Set before the script runs and kept until the test ends, when its destructor runs.
  const ScopedLanguage english("en");
  const std::string out =
      runZarnScript(std::string("English") + GetParam().name, GetParam().script, GetParam().input);
  size_t at = 0;
  for (const char* const* text = GetParam().inOrder; *text; ++text) {
    // Starts at the previous match itself, not behind it, so neighbouring entries may overlap. For
    // the same reason a text listed twice in a row would be satisfied by a single occurrence.
    const size_t found = out.find(*text, at);
    // Must end the test here: npos as the next starting offset would make the searches that follow
    // meaningless.
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << *text << "\n" << out;
    at = found;
  }
  // Covers the complete output, including lines no table mentions; an empty result means no such
  // line was found.
  EXPECT_EQ(firstCjkLine(out), "") << out;
}

// gtest builds the test names from the case names, so a single family can be run by filter.
INSTANTIATE_TEST_SUITE_P(EachFamily, EnglishFamilies, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
