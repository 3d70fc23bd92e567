#pragma once
// What a whole list of the drawing's materials needs, each read once: the
// material every list index shows, and the materials the drawing uses. A
// list filled from them walks the material dictionary once and the
// drawing's blocks and layers once, however many materials it lists.
#include <mfc/CString.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>

#include <set>
#include <vector>

#pragma GCC visibility push(hidden)

class MaterialListing {
 public:
  struct Entry {
    OdDbObjectId id;
    CString name;
    int shape = 3;
  };

  // One walk of panelDatabase's material dictionary; empty without one.
  MaterialListing();
  // The number of listed materials, as CountListedMaterials counts them.
  int count() const { return m_count; }
  // The material at a list index, the one FindMaterialAtPosition finds
  // there; null where it finds none.
  const Entry* at(int index) const;
  // How many walks of a material dictionary listings made so far: a list
  // filled makes one, whatever its length.
  static int walks();

 private:
  int m_count = 0;
  // By list index; an entry without id where no material is.
  std::vector<Entry> m_byIndex;
};

class MaterialUsage {
 public:
  // One walk of the entities of every block and of the layers of
  // panelDatabase.
  MaterialUsage();
  // Whether the drawing uses the material, as IsMaterialInUse tells.
  bool uses(const OdDbObjectId& materialId, const wchar_t* name) const;

 private:
  struct NoCase {
    bool operator()(const OdString& a, const OdString& b) const { return a.iCompare(b.c_str()) < 0; }
  };
  // The material names entities give, and the materials layers name.
  std::set<OdString, NoCase> m_entityMaterials;
  std::set<OdDbObjectId> m_layerMaterials;
};

#pragma GCC visibility pop
