#pragma once
// CONE and CYLINDER: a solid cone, frustum or cylinder on a circular or
// elliptical base (ConeCmdImpl), the base given one of five ways
// (ConeBaseJigs.h), then its height.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#pragma GCC visibility push(hidden)

class CKvConeCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvConeCmd() override {}

  const wchar_t* className() const override { return L"ConeCmd"; }
  int execute() override;
};

class CCylinderCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CCylinderCmd() override {}

  const wchar_t* className() const override { return L"CylinderCmd"; }
  int execute() override;
};

// The body CONE and CYLINDER run, and with the mesh flag the MESH
// command's cone and cylinder.
class CJwConeCmdImpl {
 public:
  CJwConeCmdImpl(int isCylinder, int isMesh) : m_isCylinder(isCylinder), m_isMesh(isMesh) {}
  virtual ~CJwConeCmdImpl() {}

  // Asks for the base centre or the way the base is given and runs that
  // start's jig: its status, or the first prompt's.
  virtual int run();

 private:
  int m_isCylinder;
  int m_isMesh;
};

#pragma GCC visibility pop
