// material's texts in English.
#include "MaterialLanguages.h"

namespace {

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
};

}  // namespace

const ZarnLanguageTable kMaterialEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
