#pragma once
// The property record a grid cell shows and writes. The dialog that uses
// the grid builds and owns it; the record owns its value variants.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObjectId.h>
#include <drawing/GiVariant.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <utility>

struct KITBASE_API _CKvDisplayProperty {
  _CKvDisplayProperty() = default;
  ~_CKvDisplayProperty() { clearValues(); }
  _CKvDisplayProperty(const _CKvDisplayProperty&) = delete;
  _CKvDisplayProperty& operator=(const _CKvDisplayProperty&) = delete;

  // Appends one entry: its name, its value and a new value equal to it.
  void addValue(const OdString& name, const OdGiVariant& value) {
    names.push_back(name);
    values.push_back(new OdGiVariant(value));
    newValues.push_back(new OdGiVariant(value));
  }
  // Deletes every variant and empties names and both value lists.
  void clearValues() {
    for (OdGiVariant* v : values) delete v;
    for (OdGiVariant* v : newValues) delete v;
    values.clear();
    newValues.clear();
    names.clear();
  }
  // Whether index selects an entry of all three lists.
  bool hasEntry(int index) const {
    return index >= 0 && index < static_cast<int>(names.size()) && index < static_cast<int>(values.size()) &&
           index < static_cast<int>(newValues.size()) && values[index] && newValues[index];
  }

  int id = 0;
  bool readOnly = false;
  int kind = 0;  // 3: a vertex's coordinates start at entry 1
  OdArray<OdString> names;
  OdArray<OdGiVariant*> values;
  OdArray<OdGiVariant*> newValues;
  OdArray<std::pair<OdDbObjectId, int>> objects;
  int dimension = 0;  // 3: vertex coordinates include Z
  OdUInt8 notApplicable = 0;
};
