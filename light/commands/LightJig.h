#pragma once
// The drag that places a light's position and then its target.
#include <host/Jig.h>

#include <drawing/DbLight.h>
#include <drawing/GePoint3d.h>

#include <string>

#pragma GCC visibility push(hidden)

class CKvLightJig : public KvEdJig {
 public:
  // kind: "PointLight", "SpotLight", "TargetPoint", "WebLight", "FreeSpot"
  // or "FreeWeb".
  CKvLightJig(OdDbLight* light, const wchar_t* kind) : m_light(light), m_kind(kind) {}

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override { return m_light; }

  // The position, then the target; false when the drag was cancelled.
  bool placeSource();
  bool placeTarget();

  const OdGePoint3d& position() const { return m_position; }
  const OdGePoint3d& target() const { return m_target; }

 private:
  bool m_targetStage = false;
  OdDbLight* m_light;
  OdGePoint3d m_position;
  OdGePoint3d m_target;
  std::wstring m_kind;
};

#pragma GCC visibility pop
