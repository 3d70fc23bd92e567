#pragma once
// PFACE: a polyface mesh typed vertex by vertex, then face by face as
// vertex numbers (negative for a hidden edge), with a colour and a layer
// for the faces that follow.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/CmColor.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <vector>

class OdDbPolyFaceMesh;

#pragma GCC visibility push(hidden)

class CKvPFaceCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"PFACECMD"; }
  // 5100 in every case; the mesh is added when the face input ends with
  // an empty reply at the first vertex of a face.
  int execute() override;

  bool inputVertices(OdDbPolyFaceMesh* mesh);
  void collectLayers();
  int inputFaces(OdDbPolyFaceMesh* mesh);
  // False when the option was cancelled.
  bool layerOption();
  bool colourOption();
  // Four numbers make one record; more are cut into a fan with hidden
  // inner edges.
  void makeFaces(OdDbPolyFaceMesh* mesh, const std::vector<int>& numbers);
  void makeFaceRecord(OdDbPolyFaceMesh* mesh, const int (&numbers)[4]);

 private:
  OdArray<OdString> m_layerNames;
  OdArray<OdDbObjectId> m_layerIds;
  OdString m_currentLayerName;
  OdString m_faceLayerName;
  OdDbObjectId m_faceLayerId;
  OdString m_colourText;
  OdCmColor m_faceColour;
  bool m_colourSet = false;
  bool m_layerSet = false;
  int m_vertexCount = 1;
};

#pragma GCC visibility pop
