#pragma once
// The Mesh Primitive Options dialog's preview: the sample mesh's edges as
// seen from the south-east above, fitted into the control and drawn in
// software through the GDI, so that a script can picture it.
#include <mfc/Controls.h>

#include <drawing/DbSubDMesh.h>
#include <drawing/GePoint3dArray.h>

#pragma GCC visibility push(hidden)

class CGsPreviewCtrl : public CStatic {
 public:
  // Shows the mesh as its smoothing level draws it; false (and an empty
  // preview) when it has no faces to show.
  bool showMesh(const OdDbSubDMesh& mesh);
  void clear();

  int vertexCount() const { return static_cast<int>(m_vertices.size()); }
  int faceCount() const { return m_faces; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  OdGePoint3dArray m_vertices;
  OdInt32Array m_faceList;
  int m_faces = 0;
};

#pragma GCC visibility pop
