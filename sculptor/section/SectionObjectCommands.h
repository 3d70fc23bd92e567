#pragma once
// SECTIONPLANEJOG and LIVESECTION: a jog added to a section's line, and
// live sectioning of a section switched over.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>

#pragma GCC visibility push(hidden)

class CKvSectionPlaneJogCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"SectionPlaneJogCmd"; }
  int execute() override;

  // Whether the point lies on a segment of the section's line (on a
  // volume also on the line moved up or down by its heights); boundary and
  // volume sections of four or more vertices leave out their last two
  // segments.
  static bool isOnSectionLine(const OdDbObjectId& sectionId, const OdGePoint3d& point);

 private:
  int addJog(const OdDbObjectId& sectionId);
};

class CKvLiveSectionCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"LiveSectionCmd"; }
  int execute() override;
};

#pragma GCC visibility pop
