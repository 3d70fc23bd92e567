// material's texts in English.
#include "MaterialLanguages.h"

namespace {

// The ids do not run in order here: 1004 comes after 32901, so search the whole list before adding
// one. Texts with %s or %d are formats whose placeholders must keep their number, type and order.
// 1040 takes the number first and then the name, giving for example "Copy (2) of Oak", while 1005
// takes the name alone.
const ZarnStringEntry kStrings[] = {
    {1001, L"Available Materials in Drawing"},
    {1002, L"Material Editor - %s"},
    {1003, L"Material%d"},
    {1015, L"\nMaterial %s assigned to %s objects."},
    {1034, L"A material name cannot contain %s."},
    {32824, L"(in use in the drawing)"},
    {32826, L"Global: the default material"},
    {32827, L"A material name cannot be empty."},
    {32828, L"Description:"},
    {32901, L"\nSelect objects or [Undo]: "},
    {1004, L"A material named %s already exists. Use the name %s instead, or replace the existing material?"},
    {1005, L"Copy of %s"},
    {1006, L"Edit Name and Description"},
    {1007, L"A material named %s already exists."},
    {1033, L"The material could not be reported."},
    {1035, L"%s is a built-in material and cannot be replaced."},
    {1036, L"%s is in use in the drawing and cannot be replaced."},
    {1037, L"\nNo objects use material %s."},
    {1040, L"Copy (%d) of %s"},
    {8002, L"Create New Material..."},
    {8003, L"Apply to Objects"},
    {8004, L"Select Objects with Material"},
    {8005, L"Edit Name and Description..."},
    {8006, L"Delete"},
    {8008, L"Copy"},
    {8009, L"Paste"},
    {32823, L"Material %s is in use in the drawing and cannot be deleted."},
};

}  // namespace

// A const at namespace scope is private to its file unless an extern declaration comes first, so
// the include of MaterialLanguages.h is what lets other files link to this table.
const ZarnLanguageTable kMaterialEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
