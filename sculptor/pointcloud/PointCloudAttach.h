#pragma once
// Point cloud definitions found or made for a file, the entity that places
// one (named, transformed, tied to its definition by a reactor, posted),
// and the bookkeeping that takes the definitions a command made and did
// not attach out of the drawing again.
#include <drawing/DbObjectId.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdString.h>

#include <map>

class OdDb3dSolid;
class OdDbPointCloudEx;

#pragma GCC visibility push(hidden)

// What the settings dialog fills and the jig and the attach read.
struct PointCloudAttachSettings {
  int locationOnScreen = 0;
  int scaleOnScreen = 0;
  int rotationOnScreen = 0;
  OdGePoint3d insertionPoint;  // WCS
  double scale = 1.0;
  double rotation = 0.0;  // radians about the UCS Z axis
  int geographicCheck = 0;
  int lock = 0;
  int zoomToPointCloud = 0;
  OdDbObjectId definition;
  OdString name;
  OdGeExtents3d extents;
  OdGeMatrix3d fileTransform;
  bool valid = false;
};

// The current drawing's point cloud dictionary (made when missing).
bool currentPointCloudDictionary(OdDbObjectId& dictionary);
// The key the definition stands under in that dictionary.
bool pointCloudDefinitionKey(const OdDbObjectId& definition, OdString& key);

// R·U·T·S: scaled about the origin, moved to the insertion point (UCS),
// taken into the world by the UCS, turned about the UCS Z axis through
// that point.
OdGeMatrix3d pointCloudPlacement(const OdGePoint3d& insertionPoint, double scale, double rotation);

// A box of the extents' size along the UCS axes (a side the extents lack
// made thin), centred on the origin; the caller deletes it.
bool makePreviewBox(const OdGeExtents3d& extents, OdDb3dSolid*& box);

class CJwPointCloudAttachBase {
 public:
  virtual ~CJwPointCloudAttachBase() = default;
  // 5100 with the definition whose source file is the path (as written,
  // case and all), made under a free key when there is none; -5001.
  virtual int findOrCreateDefinition(const OdString& path, OdDbObjectId& definition);

  bool created() const { return m_created; }
  const OdString& definitionName() const { return m_definitionName; }

 protected:
  OdString m_path;
  OdString m_definitionName;
  bool m_created = false;
};

class CJwPointCloudAttach : public CJwPointCloudAttachBase {
 public:
  ~CJwPointCloudAttach() override;
  virtual int attachFile(const OdString& path, struct PointCloudAttachSettings& settings);
  virtual bool attachDefinition(OdDbObjectId definition, PointCloudAttachSettings& settings);
  OdDbObjectId entityId() const { return m_entityId; }

 private:
  void dropEntity();

  OdDbPointCloudEx* m_entity = nullptr;
  OdDbObjectId m_entityId;
};

class CPointCloudDefExManager : public CJwPointCloudAttachBase {
 public:
  ~CPointCloudDefExManager() override;
  void recordExisting();
  void recordDefinition(const OdDbObjectId& definition, const OdString& name, bool keep);
  // Takes every definition not recorded with keep out of the dictionary
  // and erases it.
  void removeUnrecorded();

 private:
  struct Record {
    OdDbObjectId id;
    OdString name;
    OdString sourceFileName;
    bool keep = false;
  };
  struct Ordinal {
    bool operator()(const OdString& a, const OdString& b) const { return std::wstring(a.c_str()) < b.c_str(); }
  };
  void record(const OdDbObjectId& id, const OdString& name, const OdString& sourceFileName, bool keep);

  std::map<OdString, Record, Ordinal> m_records;
  std::map<OdDbObjectId, OdString> m_names;
};

#pragma GCC visibility pop
