#include <sculptor/mesh/MeshPreviewCtrl.h>

#include <drawing/DbSubDMesh.h>

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>
#include <mfc/MessageMap.h>

#include <algorithm>
#include <cmath>

namespace {

// The south-east isometric view: screen X to the right, Y up.
void projectSouthEast(const OdGePoint3d& p, double& x, double& y) {
  const double s2 = std::sqrt(2.0), s6 = std::sqrt(6.0);
  x = (p.x + p.y) / s2;
  y = (-p.x + p.y + 2.0 * p.z) / s6;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGsPreviewCtrl, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

bool CGsPreviewCtrl::showMesh(const OdDbSubDMesh& mesh) {
  clear();
  if (mesh.getSubDividedVertices(m_vertices) != eOk || mesh.getSubDividedFaceArray(m_faceList) != eOk) {
    m_vertices.clear();
    m_faceList.clear();
  }
  for (unsigned at = 0; at < m_faceList.size(); at += static_cast<unsigned>(m_faceList[at]) + 1) ++m_faces;
  if (m_hWnd) Invalidate();
  return m_faces > 0;
}

void CGsPreviewCtrl::clear() {
  m_vertices.clear();
  m_faceList.clear();
  m_faces = 0;
  if (m_hWnd) Invalidate();
}

void CGsPreviewCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  if (m_faces == 0 || m_vertices.empty() || client.Width() < 4 || client.Height() < 4) return;

  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const OdGePoint3d& p : m_vertices) {
    double x = 0, y = 0;
    projectSouthEast(p, x, y);
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // Fitted with a margin, the same scale both ways, centred.
  const double margin = 8.0;
  const double spanX = std::max(maxX - minX, 1e-9), spanY = std::max(maxY - minY, 1e-9);
  const double scale = std::min((client.Width() - 2 * margin) / spanX, (client.Height() - 2 * margin) / spanY);
  const double cx = client.left + client.Width() / 2.0, cy = client.top + client.Height() / 2.0;
  const double mx = (minX + maxX) / 2.0, my = (minY + maxY) / 2.0;
  auto toScreen = [&](const OdGePoint3d& p) {
    double x = 0, y = 0;
    projectSouthEast(p, x, y);
    return CPoint(static_cast<int>(std::lround(cx + (x - mx) * scale)), static_cast<int>(std::lround(cy - (y - my) * scale)));
  };

  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  for (unsigned at = 0; at < m_faceList.size(); at += static_cast<unsigned>(m_faceList[at]) + 1) {
    const int n = m_faceList[at];
    for (int i = 0; i < n; ++i) {
      const OdInt32 a = m_faceList[at + 1 + i], b = m_faceList[at + 1 + (i + 1) % n];
      if (a < 0 || b < 0 || a >= static_cast<OdInt32>(m_vertices.size()) || b >= static_cast<OdInt32>(m_vertices.size()))
        continue;
      dc.MoveTo(toScreen(m_vertices[a]));
      dc.LineTo(toScreen(m_vertices[b]));
    }
  }
  dc.SelectObject(old);
}
