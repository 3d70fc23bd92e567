#pragma once
// The drawing half of the vector outputs (PDF, EPS), done with cairo on a
// context whose user space is the page's dots (the output sets the scale
// to the surface's points and the printable area's corner). It draws as
// the picture drivers' GDI does: pens cosmetic under two dots, otherwise
// geometric with their widths, dashes, ends and joins; solid, hatched
// (gaps left clear) and 8 x 8 pattern brushes; both fill modes; even-odd
// clip polygons within the printable area; saved states; the copy and the
// merge raster operation (merge multiplies, so white leaves what is
// below); paths; raster images at their pixels. Text is text, in the
// brush's colour, each character at its advance (one the face lacks in
// a font that has it). Geometry reaching far
// off the page is cut to a box around it first, since cairo holds
// coordinates in fixed point. cairo's headers stay in the .cpp files.
//
// Consecutive figures stroked with the same pen and raster operation go
// to cairo as one path, and consecutive texts of the same font, size,
// turn and colour as one run of glyphs: cairo's vector surfaces weigh
// every drawing operation against all those before it when a page ends,
// so a page of many small operations cost time by the square of their
// number. A figure's dashes still start afresh (each figure is a path's
// own subpath), and anything else drawn, or drawing under another clip,
// first draws what is held, so that the order of what is drawn stays as
// it came.
// Merged strokes are not held together: where held figures crossed, the
// page would be multiplied once instead of once a figure.
#include "DeviceOutput.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

struct _cairo;
struct _cairo_font_face;
struct _cairo_scaled_font;

namespace zplot {

class CairoPainter {
 public:
  CairoPainter();
  ~CairoPainter();
  CairoPainter(const CairoPainter&) = delete;
  CairoPainter& operator=(const CairoPainter&) = delete;

  // The context drawn on from now on (null: none), and its printable area
  // in dots. No clip and no saved states; the drawing state (pen, brush,
  // fill mode, raster operation) carries over from page to page.
  void attach(_cairo* context, int pageWidth, int pageHeight);

  bool setPen(const DevicePen& pen);
  bool setBrush(const DeviceBrush& brush);
  bool setFillMode(int mode);
  bool setRasterOperation(int rop);
  bool setClip(const ClipPolygons* clip);
  bool saveState(int id);
  bool restoreState(int id);

  bool fillRect(const RECT& rect, COLORREF colour);
  bool polyline(const POINT* points, int count);
  bool polygon(const POINT* points, int count);
  bool polyBezier(const POINT* points, int count);
  bool beginPath();
  bool endPath();
  bool fillPath();
  bool strokeAndFillPath();
  bool text(const LOGFONTW& font, int x, int y, const std::wstring& text, const double* advances);
  bool image(HT_RasterImage* image);
  // Draws the figures and texts held back for one operation; before the
  // context changes in a way the painter does not see (a group begun or
  // ended, the page shown).
  void flush();

  // A point of a figure, in dots; `curve` marks the two control points and
  // the end of a Bézier segment.
  struct Point {
    double x;
    double y;
    bool curve;
  };
  struct Figure {
    std::vector<Point> points;
    bool closed = false;
  };

 private:
  struct State {
    DevicePen pen;
    DeviceBrush brush;
    int fillMode = ALTERNATE;
    int rop = kZarnRopCopy;
    std::optional<ClipPolygons> clip;
  };

  // The clip set, taken to the context (what is held drawn first) when it
  // is not the one the context has.
  void useClip();
  void clipTo(const std::optional<ClipPolygons>& clip);
  void applyOperator();
  bool pensDraws() const;
  // Builds the figures as the context's path, cut to the safe box.
  void buildPath(const std::vector<Figure>& figures, bool forStroke);
  void fillCurrentPath();
  void strokeCurrentPath();
  bool holdStrokes();
  void holdFigure(const Figure& figure);
  bool holdDots(const POINT* points, int count);
  void endStrokes();
  void strokeFigures(const std::vector<Figure>& figures);
  void fillFigures(const std::vector<Figure>& figures);
  // The held path stroked with the pen it was held for.
  void strokeHeldPath();
  // Appends the text to the held run when its glyphs need no other face;
  // false when they do.
  bool holdText(int x, int y, const std::wstring& text, const double* advances);
  void showHeldText();
  void dropHeldText();

  // What the painter holds back: figures in the context's path, to be
  // stroked with the pen and operation they came with, or a run of glyphs.
  enum class Held { Nothing, Stroke, Text };
  // A font asked for, by what the painter takes of it.
  struct RunFontKey {
    LONG height = 0;
    LONG width = 0;
    LONG escapement = 0;
    bool italic = false;
    bool bold = false;
    std::array<wchar_t, LF_FACESIZE> face{};
    bool operator<(const RunFontKey& other) const {
      return std::tie(height, width, escapement, italic, bold, face) <
             std::tie(other.height, other.width, other.escapement, other.italic, other.bold, other.face);
    }
    bool operator==(const RunFontKey& other) const {
      return height == other.height && width == other.width && escapement == other.escapement &&
             italic == other.italic && bold == other.bold && face == other.face;
    }
  };
  struct RunFont;
  static RunFontKey runFontKey(const LOGFONTW& font);
  RunFont& runFontFor(const LOGFONTW& font);
  void useRunFont(const RunFont& font);
  double farOff() const;
  struct TextRun;

  _cairo* m_context = nullptr;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  State m_state;
  std::optional<ClipPolygons> m_appliedClip;  // the context's
  std::map<int, State> m_saved;
  enum class PathState { None, Open, Closed };
  PathState m_pathState = PathState::None;
  std::vector<Figure> m_path;
  Held m_held = Held::Nothing;
  DevicePen m_heldPen;
  int m_heldRop = kZarnRopCopy;
  size_t m_heldFigures = 0;  // figures in the held path
  double m_heldShift = 0;    // of the held pen: half a dot for a cosmetic one
  double m_heldMargin = 0;   // how far off the page its figures may reach uncut
  bool m_heldDashed = false;
  bool m_clipMoved = false;  // the clip set since the context's was last compared
  std::unique_ptr<TextRun> m_heldText;
  std::map<RunFontKey, std::unique_ptr<RunFont>> m_runFonts;  // of the page
  RunFont* m_lastRunFont = nullptr;
  RunFontKey m_lastRunFontKey;
  // Faces found for characters the text's face lacks, by face name, italic,
  // bold and character (null: no font has it), kept for the painter's life.
  std::map<std::tuple<std::string, bool, bool, wchar_t>, _cairo_font_face*> m_fallbackFaces;
};

}  // namespace zplot
