#pragma once
// MESH: one subdivision mesh primitive per run (box, cone, cylinder,
// pyramid, sphere, wedge or torus) at the smoothness level the command
// remembers for the process; Settings changes that level. The option last
// chosen is the default of the next run.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <mfc/CString.h>
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

class CKvMeshCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvMeshCmd() override {}

  const wchar_t* className() const override { return L"MESHCMD"; }
  // The status the run ended with: the primitive's, or RTCAN at the option
  // prompt.
  int execute() override;

  // The primitive or Settings named by its global keyword or its local
  // name; RTNORM for a name that matches none.
  int runPrimitive(const OdString& option);
  // The Settings prompt on level (in and out): RTNORM, RTNONE, RTCAN,
  // RTERROR or the failing status of the keyword read.
  int promptSmoothness(double& level);

 private:
  double m_level = 0.0;
  CString m_primitive;
  bool m_promptAgain = false;
};

#pragma GCC visibility pop
