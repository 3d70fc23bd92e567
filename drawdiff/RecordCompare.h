#pragma once
// The comparisons of table records: two records of the same handle and
// class, the new one (drawing C) first; true for equal. Names and other
// texts are compared exactly, reals within 1e-10 (not the options'
// tolerance). A record that cannot be opened, or is of another class,
// makes the pair different; two null ids are equal.
#include <drawing/DbObjectId.h>

bool compareTextStyles(const OdDbObjectId& newId, const OdDbObjectId& oldId);
bool compareLayers(const OdDbObjectId& newId, const OdDbObjectId& oldId);
bool compareLinetypes(const OdDbObjectId& newId, const OdDbObjectId& oldId);
bool compareMlineStyles(const OdDbObjectId& newId, const OdDbObjectId& oldId);

// The dictionary of multiline styles in the named objects dictionary.
#define DRAWDIFF_MLINESTYLE_DICTIONARY L"ACAD_MLINESTYLE"
