// sculptor (and spacekit, light, shadekit)'s texts in English.
#include "SculptorLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {2902, L"\nCurrent wire frame density:  ISOLINES=%d, Closed profiles creation mode = %s"},
    {2932, L"Solid"},
    {2933, L"Surface"},
    {3332, L"\nClosed profiles creation mode [SOlid/SUrface] <Solid>: "},
    {4001, L"\nSelect objects to revolve or [MOde]: "},
    {4002, L"Remove objects: "},
    {4003, L"\n%d found"},
    {4004, L"No objects selected."},
    {4006, L"\nCannot revolve objects of this type."},
    {4010, L"\n%d objects removed from the selection set."},
    {3324, L"\nOpen edges cannot all be collinear."},
    {4009, L"\nCannot revolve a nonplanar object."},
    {2924, L"\nThe selected objects do not form a valid region."},
    {4011, L"\nSpecify axis start point or define axis by [Object/X/Y/Z] <Object>: "},
    {4014, L"\nSpecify axis endpoint: "},
    {4015, L"\nZero-length axis not allowed."},
    {4029, L"\nThe object is on a locked layer."},
    {4013, L"\nThe axis must be a curve or an edge."},
    {4012, L"\nCannot take the axis direction from a closed curve or edge."},
    {4028, L"\nSpecify angle of revolution or [STart angle/Reverse/EXpression] <360>: "},
    {4016, L"\nSpecify angle of revolution or [STart angle/EXpression] <360>: "},
    {4031, L"\nSpecify angle of revolution or [STart angle/Reverse] <360>: "},
    {4030, L"\nSpecify angle of revolution or [STart angle] <360>: "},
    {4021, L"\nSpecify start angle <0.0>: "},
    {4023, L"\nCannot revolve the selected object."},
    {4024, L"\nCannot revolve %d selected objects."},
    {8161, L"\nSpecify first corner or [Objects] <Objects>: "},
    {8162, L"\nSpecify other corner: "},
    {2921, L"\nPoints coincide."},
    {8163, L"\nInvalid point. The surface must have a nonzero area."},
    {8164, L"\nCannot convert a nonplanar curve."},
    {7245, L"\nNo objects selected.\n"},
    {7905, L"\nCannot convert the object."},
    {7906, L"\nCannot convert %d objects."},
    {7907, L"\nCannot convert an open curve."},
    {7810, L"\nCannot convert a self-intersecting curve."},
    {5801, L"\nSelect surfaces to thicken: "},
    {5802, L"Specify thickness <%s>: "},
    {5803, L"\nNo surfaces selected."},
    {5805, L"%d found"},
    {5806, L"%d found\n"},
    {5907, L"\n%d on a locked layer."},
    {6419, L"\n%d not in the working set.\n"},
    {5800, L"\n%d filtered out\n"},
    {5807, L"\n%d surfaces cannot be thickened by the value given. The object intersects itself."},
    {5809, L"\nModeling operation error:"},
};

}  // namespace

const ZarnLanguageTable kSculptorEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
