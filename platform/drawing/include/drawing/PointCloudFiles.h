#pragma once
// The point cloud module's reader of scans and projects. A scan (".rcs",
// and ".pcd" as it is) holds a PCD file of version 0.7: a text header
// (VERSION, FIELDS, SIZE, TYPE, COUNT, WIDTH, HEIGHT, VIEWPOINT, POINTS,
// DATA) and its points as "ascii" or "binary" data. A project (".rcp") is
// UTF-8 text: the line "RCP 1", then one scan per line, relative to the
// project's folder. docs/point-clouds.md describes both.
//
// Result codes: eOk; eCantOpenFile (no such file); eInvalidInput (a wrong
// header or value); eEndOfFile (the data ends before POINTS points);
// eNotImplementedYet ("binary_compressed" data).
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OdPointCloudScan {
  // The optional fields the scan holds.
  enum Field : unsigned { kRgb = 1, kIntensity = 2, kNormals = 4, kLabel = 8 };
  unsigned fields = 0;
  std::vector<OdGePoint3d> points;    // points with a coordinate not finite are left out
  std::vector<std::uint32_t> colors;  // 0xRRGGBB, beside points when kRgb
  std::vector<float> intensities;
  std::vector<OdGeVector3d> normals;
  std::vector<std::uint32_t> labels;
  // VIEWPOINT: the scanner's position and orientation (w, x, y, z).
  OdGeVector3d viewpointTranslation;
  double viewpointRotation[4] = {1.0, 0.0, 0.0, 0.0};

  // The file transform: the viewpoint's rotation, then its translation.
  OdGeMatrix3d fileTransform() const;
  // The points' extents in file coordinates (empty without points).
  OdGeExtents3d extents() const;
};

OdResult odReadPointCloudScan(const char* bytes, std::size_t size, OdPointCloudScan& scan);
OdResult odReadPointCloudScanFile(const OdString& path, OdPointCloudScan& scan);

// The scans a project names, as written (relative to its folder), blank
// lines left out.
OdResult odReadPointCloudProject(const char* bytes, std::size_t size, std::vector<OdString>& scans);
OdResult odReadPointCloudProjectFile(const OdString& path, std::vector<OdString>& scans);

// Whether the path names a project (".rcp", any case).
bool odIsPointCloudProjectPath(const OdString& path);

// A path as the module reads it: itself when it names a file (relative
// paths from the working folder), else what the finder set here answers
// (the host's search for support files); else itself.
typedef OdString (*OdPointCloudFileFinder)(const OdString& name);
OdString odResolvePointCloudPath(const OdString& path);
void odSetPointCloudFileFinder(OdPointCloudFileFinder finder);
