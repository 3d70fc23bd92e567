#pragma once
// POINTCLOUDATTACH: a scan or project file chosen at the command line or in
// the file dialog (FILEDIA), its settings confirmed in a dialog, what they
// leave open dragged, and the cloud attached, zoomed to when asked, and
// the view regenerated. Other modules reach the same road through the
// function sculptor publishes as "VCMD_POINTCLOUD_ATTACH".
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

class CJwGetPointCloudFile {
 public:
  virtual ~CJwGetPointCloudFile() = default;
  // True with the file: as typed (with the extension found) at the command
  // line, or as chosen in the dialog.
  virtual bool chooseFile(OdString& path);

  bool interactive() const { return m_interactive; }
  // The last name given that was not found; empty when none was.
  const OdString& nameNotFound() const { return m_nameNotFound; }

 private:
  bool chooseAtCommandLine(OdString& path);
  bool chooseInDialog(OdString& path);
  // The name as the command line takes it: true with the name found.
  bool findTyped(const OdString& typed, OdString& path) const;
  void notFound(const wchar_t* name);

  bool m_interactive = true;
  OdString m_nameNotFound;
};

// The attach road from the settings dialog on: 5100 or -5001.
int attachPointCloud(const OdString& path);

class CJwPointCloudAttachCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 0x10002; }
  const wchar_t* className() const override { return L"PointCloudAttachCmd"; }
  int execute() override;
};

#pragma GCC visibility pop
