#pragma once
// The tangent-tangent-radius way of placing a circle (or a sphere or torus
// on it): two tangent objects picked at the command line, a radius, and the
// circle of that radius touching both; and the entities on a layer.
//
// Results are host status codes: 5100 normal, 5000 none (no construction
// for the pair of kinds), -5001 error, -5002 cancelled, -5003 rejected;
// prompt results are passed on.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdDb2dPolyline;
class OdDbCurve;
class OdDbPolyline;
class OdRxClass;

class KITBASE_API CircleCommon {
 public:
  // Which object the failure message of drawTtrCircle names; any other
  // value prints nothing.
  enum TTR_TipType { TTR_CIRCLE = 0, TTR_SPHERE = 1, TTR_TORUS = 2 };

  // Asks for two tangent objects (the caller's two prompts, or the
  // defaults when prompts is null) with the tangent snap alone, then for
  // the radius (defaultRadius, when not 0, taken on Enter), and gives the
  // circle's centre, radius and plane normal (towards the UCS Z side).
  // flatOnly refuses lines that slope out of the UCS plane. When no circle
  // fits, the message for the type is printed and the construction's
  // result returned.
  static int drawTtrCircle(double defaultRadius, OdGePoint3d& centre, double& radius, OdGeVector3d& normal,
                           const wchar_t** prompts, TTR_TipType type, bool flatOnly);

  // Asks each of the count prompts until it picks a curve a circle in the
  // UCS plane can touch: lines, rays and construction lines not along the
  // UCS Z axis (square to it with flatOnly), other curves in planes
  // parallel to the UCS plane; curves off the plane are brought onto it.
  // Appends each curve (a new database curve outside the drawing, freed
  // with releaseAcdbVoidPtrArray) and its pick moved onto it as seen from
  // above. -5002 on cancel, with the curves picked so far freed. message
  // and classes are not read: the refusal text is kitbase's own.
  static int pickTtrCurves(const wchar_t** prompts, const wchar_t* message, int count,
                           const OdArray<OdRxClass*>& classes, OdArray<void*>& curves, OdArray<OdGePoint3d>& points,
                           bool flatOnly);

  // The circle of the radius touching both curves near their picks, by the
  // fillet construction for the pair of kinds (two lines by kvDbCurveTTR,
  // polylines by the segment under the pick); its plane normal, unless the
  // construction gave one, from the circle's directions at the tangency
  // points, towards the UCS Z side. 5000 for a pair without a
  // construction, -5001 for a radius of zero or less, outputs untouched.
  static int getTTRInfor(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2,
                         const OdGePoint3d& pick2, double radius, OdGePoint3d& centre, OdGeVector3d& normal);
  // The same by the drawing library's own tangent-tangent-radius arc,
  // seeded by the picks' parameters; -5003 when it finds none.
  static int getTTRInfor2(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2,
                          const OdGePoint3d& pick2, double radius, OdGePoint3d& centre, OdGeVector3d& normal);

  // getTTRInfor on the polyline's segment under pick1 (a line segment as a
  // line, an arc segment as its whole circle). The 2D form takes simple 2D
  // polylines only (-5003 for fitted ones).
  static int getPolylineTTRInfor(const OdDbPolyline* polyline, const OdGePoint3d& pick1, const OdDbCurve* c2,
                                 const OdGePoint3d& pick2, double radius, OdGePoint3d& centre,
                                 OdGeVector3d& normal);
  static int getPolylineTTRInfor(const OdDb2dPolyline* polyline, const OdGePoint3d& pick1, const OdDbCurve* c2,
                                 const OdGePoint3d& pick2, double radius, OdGePoint3d& centre,
                                 OdGeVector3d& normal);
};

class KITBASE_API LayerTools {
 public:
  // Appends the ids of the entities on the layer, in every block of the
  // current drawing (model space, paper spaces and block definitions),
  // erased ones left out. False when the drawing's blocks cannot be walked.
  static bool getEntsOnLayer(const OdDbObjectId& layerId, OdArray<OdDbObjectId>& ids);
};
