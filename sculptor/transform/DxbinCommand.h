#pragma once
// DXBIN: reads a DXB drawing interchange file into the current space.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

class CKvDxbinCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"DxbinCmd"; }
  // 5100 once a file was read (also in part); -5002 on cancel; -5001 for a
  // name or file that cannot be used, with nothing read and no AUDIT.
  int execute() override;
  // The file named at the command line; RTNORM with the path, RTCAN, or
  // RTERROR after saying why the name cannot be used.
  int askFileName(CString& path);
};

// The DXB file dialog; false on cancel, with nothing printed.
bool selectDxbFile(CString& path);

#pragma GCC visibility pop
