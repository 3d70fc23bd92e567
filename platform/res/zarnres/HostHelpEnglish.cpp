// One line on each of the host's own commands and those of toolhub, netbridge and drawdiff, in English, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"3DFACE\tDraws a 3D face of three or four corners."},
    {64001, L"?\tLists the commands, or describes one (? NAME)."},
    {64002, L"ARC\tDraws an arc through three points, or from start, center and end."},
    {64003, L"AUDIT\tChecks the drawing for errors and repairs them if asked."},
    {64004, L"CIRCLE\tDraws a circle by center and radius or diameter, two or three points."},
    {64005, L"DRAWDIFF\tCompares two drawings and colors what was added, deleted and kept."},
    {64006, L"ERASE\tRemoves the selected objects from the drawing."},
    {64007, L"GETENV\tShows a value of the host's environment."},
    {64008, L"GETVAR\tShows the value of a system variable."},
    {64009, L"HELP\tLists the commands, or describes one (HELP NAME)."},
    {64010, L"LAYOUT\tMakes, sets current, renames or deletes layouts."},
    {64011, L"-LAYER\tManages layers at the command line."},
    {64012, L"LINE\tDraws straight line segments."},
    {64013, L"LIST\tLists the properties of the selected objects."},
    {64014, L"MVIEW\tMakes floating viewports in a layout."},
    {64015, L"NETLOAD\tLoads a .NET program."},
    {64016, L"OPEN\tOpens a drawing in place of the current one."},
    {64017, L"PALETTE\tDrives a palette with the lines that follow (no screen needed)."},
    {64018, L"PLINE\tDraws a polyline of line and arc segments."},
    {64019, L"POINT\tDraws a point."},
    {64020, L"PROPERTIES\tShows the properties of the selected objects."},
    {64021, L"QSAVE\tSaves the drawing under its own name."},
    {64022, L"QUIT\tEnds the session, asking about unsaved changes."},
    {64023, L"REDO\tPuts back what the last UNDO or U took back."},
    {64024, L"REGEN\tRegenerates the drawing's display."},
    {64025, L"REGION\tMakes regions of closed loops of the selected curves."},
    {64026, L"SAVE\tSaves the drawing, asking for its name."},
    {64027, L"SAVEAS\tSaves the drawing under a new name."},
    {64028, L"SETENV\tSets a value of the host's environment."},
    {64029, L"SETVAR\tLists or changes the values of system variables."},
    {64030, L"SOLID\tDraws filled triangles and quadrilaterals."},
    {64031, L"TRACE\tDraws wide line segments."},
    {64032, L"U\tTakes the last command back."},
    {64033, L"UNDO\tTakes commands back, or marks where to go back to."},
    {64034, L"-VIEW\tSaves and restores named views at the command line."},
    {64035, L"VPLAYER\tFreezes and thaws layers in viewports."},
    {64036, L"ZOOM\tChanges the view's magnification; Extents shows everything."},
};

}  // namespace

const ZarnLanguageTable kHostHelpEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
