#pragma once
// SECTIONPLANE: one section object in the current space, live sectioning
// on: through a face of a solid picked at the first prompt, along a line
// dragged from a picked point or drawn point by point, or in one of six
// orthographic orientations through the centre of the model's 3D content.
// The type and the orientation are remembered until the host exits.
#include <sculptor/section/SectionUtilities.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class OdDbSection;
class OdGePlane;
class OdGeExtents3d;

#pragma GCC visibility push(hidden)

class CKvSectionPlaneCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvSectionPlaneCmd() override;

  const wchar_t* className() const override { return L"SectionPlaneCmd"; }
  int execute() override;

  // The two vertices of the line and the height for an orientation (1
  // Front ... 6 Right) of the box, with the UCS axes x and y.
  static void orthographicLine(int orientation, const SectionModelBox& box, const OdGeVector3d& x,
                               const OdGeVector3d& y, OdGePoint3d& first, OdGePoint3d& second, double& height);

 private:
  void loadRememberedOptions();
  int pickFaceAt(const OdGePoint3d& pointUcs);
  int sectionFromFace(const OdGeExtents3d& objectExtents, const OdGeExtents3d& faceExtents, const OdGePlane& plane);
  bool createOrthographicSection();
  int promptOrthographic();
  int promptType();
  int lineWay(const OdGePoint3d* firstUcs);
  int setupSection(const OdGePoint3dArray& vertices, bool setViewing, double above, double below,
                   const OdGeVector3d& vertical, const OdGeVector3d& viewing);
  int postSection();

  SectionModelBox modelBox;
  int orthographicIndex = 3;
  int sectionType = 0;
  OdDbSection* pendingSection = nullptr;
  OdGeMatrix3d commandUcs;
};

#pragma GCC visibility pop
