#pragma once
// The four kinds of SOLVIEW view: a plan view of a UCS, an orthographic
// view projected from an edge of an existing viewport, an auxiliary view
// seen across an inclined plane and a section view seen across a cutting
// plane. Each asks its own input, then places the view as the base does.
#include <sculptor/section/SolViewObject.h>

#pragma GCC visibility push(hidden)

class svopt_ucs : public solvwopt {
 public:
  using solvwopt::solvwopt;
  int place() override;
  OdString kindName() const override { return L"UCS"; }
  int applyUcs(OdDbViewport& viewport) override;

  short ucsChoice = -1;  // -1 none, 0 list, 1 Named, 2 World, 3 Current
  OdDbObjectId ucsId;

 private:
  int chooseUcs();
  void listUcs(const wchar_t* name);
  int askScale();
};

class svopt_ortho : public solvwopt {
 public:
  using solvwopt::solvwopt;
  int place() override;
  OdString kindName() const override;

  enum Side { kNao, kTop, kBottom, kFront, kBack, kLeft, kRight };
  OdDbObjectId orthoSourceId;
  int side = kNao;

 private:
  // Whether the picked point (UCS) lies on an edge line of the viewport.
  bool edgeTest(const OdDbViewport& viewport, const OdGePoint3d& picked);
};

// The auxiliary view; the section view asks the same with its own texts.
class svopt_aux : public solvwopt {
 public:
  svopt_aux(OdDbDatabase* database, OdDbObjectId* vportsLayerId);
  int place() override;
  OdString kindName() const override { return L"AUX"; }
  int setupUcs() override;
  int showCuttingLine() override;

  OdGePoint3d firstPoint, secondPoint, sidePoint;
  OdGePoint3d firstPointWcs, secondPointWcs;

 protected:
  struct Texts;
  int placeAcross(const Texts& texts);
  // The cutting line's direction, from the first point to the second.
  virtual OdGeVector3d cuttingDirection(const OdGePoint3d& first, const OdGePoint3d& second) const {
    return second - first;
  }
};

class svopt_section : public svopt_aux {
 public:
  svopt_section(OdDbDatabase* database, OdDbObjectId* vportsLayerId);
  int place() override;
  OdString kindName() const override { return L"SECT"; }
  int createHatchMarker(OdDbObjectId& markerId, const OdDbObjectId& layerId, const OdDbObjectId& blockId) override;
  int createHatchLayer(OdDbObjectId& layerId) override;
  resbuf* buildViewRecord() override;

 protected:
  OdGeVector3d cuttingDirection(const OdGePoint3d& first, const OdGePoint3d& second) const override {
    return first - second;
  }
};

#pragma GCC visibility pop
