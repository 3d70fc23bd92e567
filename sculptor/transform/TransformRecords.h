#pragma once
// What the transform commands remember per document between runs, in the
// host's per-document data managers (made as the module loads, their
// records gone with their documents), and the session-value keys of the
// others (per document too).
#include <host/DataManager.h>

#include <drawing/GeVector3d.h>
#include <drawing/OdString.h>

#include <vector>

#pragma GCC visibility push(hidden)

// 3DMOVE: the displacement last typed or dragged at its displacement prompt.
struct sMoveData {
  OdGeVector3d lastDisplacement;  // WCS; zero until the first one
};

// The classic rotate engine's last angles in one layout (radians; the
// reference and new angles absolute, ANGBASE included).
struct LayoutRotateData {
  OdString layoutName;
  double rotationAngle = 0.0;
  double referenceAngle = 0.0;
  double newAngle = 0.0;
};

struct sRotateDataEx {
  std::vector<LayoutRotateData> layouts;
};

KvApDataManager<sMoveData>& moveDataManager();
KvApDataManager<sRotateDataEx>& rotateDataManager();

namespace transformkey {

inline constexpr const wchar_t* kLastFactor = L"LAST_FACTOR";
inline constexpr const wchar_t* kLastNewLength = L"LAST_NEWLEN";
inline constexpr const wchar_t* kLastRotateAxis = L"LASTROTATEAXIS";
inline constexpr const wchar_t* kLastOriginPoint = L"KEY_LASTORIGINPNT";
inline constexpr const wchar_t* kMirrorNormal = L"MIRROR3D_LST_PLANE_NORMAL";
inline constexpr const wchar_t* kMirrorPoint = L"MIRROR3D_LST_PLANE_PNT";

}  // namespace transformkey

#pragma GCC visibility pop
