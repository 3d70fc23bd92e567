#pragma once
// MASSPROP: the mass properties of the selected solids and the area
// properties of the selected regions on the command line and, when asked,
// in a report file ".mpr" (UTF-8, lines ending in CR LF), named in the file
// dialog or on the command line. The file is written beside its place
// and then put there, so that a failed write leaves an earlier report
// whole.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <mfc/CString.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePlane.h>
#include <drawing/OdArray.h>

#include <string>

#pragma GCC visibility push(hidden)

class CKvRegionMassprop;
class CKvSolidMassprop;

class CKvMasspropCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"MasspropCmd"; }
  long commandFlags() const override { return 0x90000; }
  // The selection's status when it fails, 5000 when nothing could be
  // reported, -5001 when no usable file name was given or the file cannot
  // be written, else the last step's status (5100).
  int execute() override;

 private:
  int select();
  // RTNORM with the name in `name`; RTNONE when the user declined to
  // replace an existing file; RTERROR otherwise.
  int fileName(bool fileDialog, std::wstring& name);
  int fileNameFromDialog(const std::wstring& defaultName, bool defaultHadFolder, std::wstring& name);
  int fileNameTyped(const std::wstring& defaultName, bool defaultHadFolder, std::wstring& name);
  int askOverwrite(const std::wstring& shownName);
  // False, reported, when the file cannot be written.
  bool writeReport(const std::wstring& name, bool fileDialog, CKvRegionMassprop* regions, CKvSolidMassprop* solids,
                   bool unitWords);

  OdArray<OdDbObjectId> m_regions;
  OdArray<OdDbObjectId> m_solids;
  OdGePlane m_referencePlane;
  CString m_typedFileName;
};

#pragma GCC visibility pop
