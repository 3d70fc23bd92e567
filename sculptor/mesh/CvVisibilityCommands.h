#pragma once
// CVSHOW and CVHIDE: the control vertices of splines (helices included)
// and NURBS surfaces shown for the objects chosen, or hidden for every
// such object of the drawing. The flag lives in the objects.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <host/SelectionTypes.h>

class OdDbObject;

#pragma GCC visibility push(hidden)

// A spline (helices are splines) or a NURBS surface.
bool isCvObject(const OdDbObject* object);

class CKvVisibleBase : public RxCommand {
 public:
  // Fills the ids and counters from a set; the status of the last member
  // handled (RTNORM when all went through).
  int collectCvObjects(const AdsName set);
  // The flag set on every id; how many could be opened.
  static int applyCvDisplay(const OdArray<OdDbObjectId>& ids, bool show);
  void reset();
  virtual int selectObjects() = 0;

  OdArray<OdDbObjectId> m_ids;
  bool m_preselected = false;
  bool m_refEditActive = false;
  int m_total = 0;
  int m_valid = 0;
  int m_invalid = 0;
  int m_lockedValid = 0;
  int m_locked = 0;
  int m_processed = 0;
};

class CKvCvShowCmd : public CKvVisibleBase {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"CVSHOWCMD"; }
  int execute() override;
  int selectObjects() override;

 private:
  void report() const;
};

class CKvCvHideCmd : public CKvVisibleBase {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"CVHIDECMD"; }
  int execute() override;
  int selectObjects() override;
};

#pragma GCC visibility pop
