#pragma once
// BOX's body, shared with the MESH command's box: asks the first corner
// (or Center and the centre) and hands the rest to the box jig of that
// start. With the mesh flag the box is a subdivision mesh.
#pragma GCC visibility push(hidden)

class CJwBoxCmdImpl {
 public:
  CJwBoxCmdImpl() = default;
  ~CJwBoxCmdImpl() {}

  void setMesh(bool isMesh) { m_isMesh = isMesh; }
  bool isMesh() const { return m_isMesh; }

  // RTNORM when a box was appended; otherwise the prompt status that ended
  // the command, or RTERROR.
  int run();

 private:
  bool m_isMesh = false;
};

#pragma GCC visibility pop
