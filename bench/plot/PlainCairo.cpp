// The plain side of the plot pairs: a program on cairo alone drawing the
// figures of bench/plot/write_figures.py (the same formulas) fitted and
// centred at 300 dots an inch on an ISO A3 sheet, landscape, as -PLOT's
// PDF (on a Letter sheet, upright, as ZARNXOUT's EPS), with the pens
// zarn's plot gives them: lines a hairline, circles (as many chords as the
// plot makes of them) and polylines two dots wide with round ends, texts
// in Noto Sans Mono in the row's colour. It draws as cairo is best used:
// one stroke for each run of one pen, one run of glyphs for each run of
// texts of one font and colour, in the drawing's order.
//
//   zarn_bench_plain_cairo pdf|eps N output
//
// N = 0 makes the file and draws nothing: the program's start-up.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kDotsPerInch = 300.0;
constexpr double kMarginMm = 5.0;
constexpr double kDeviationDots = 0.25;  // the plot's chord deviation
constexpr double kPi = 3.14159265358979323846;

// Where a cell's figures start in it, as write_figures.py places them.
void cellOffset(long cell, double& x, double& y) {
  const uint32_t h = static_cast<uint32_t>(static_cast<uint64_t>(cell) * 2654435761u);
  x = (h & 0xFFFF) / 65536.0 * 0.4;
  y = (h >> 16) / 65536.0 * 0.4;
}

// Chords of a whole circle within the deviation, as the plot counts them.
int circleChords(double radius) {
  if (!(radius > kDeviationDots)) return 4;
  const double step = 2.0 * std::acos(1.0 - kDeviationDots / radius);
  return std::clamp(static_cast<int>(std::ceil(2.0 * kPi / step)), 1, 100000);
}

// Colours 1 to 7 of the drawing's layers (7 is black on paper).
void setLayerColour(cairo_t* context, long row) {
  static const double colours[7][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {0, 0, 0}};
  const double* c = colours[row % 7];
  cairo_set_source_rgb(context, c[0], c[1], c[2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s pdf|eps N output\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const long count = std::strtol(argv[2], nullptr, 10);
  const double sheetWidthMm = kind == "eps" ? 215.9 : 420.0, sheetHeightMm = kind == "eps" ? 279.4 : 297.0;
  const double widthPoints = sheetWidthMm * 72.0 / 25.4, heightPoints = sheetHeightMm * 72.0 / 25.4;
  cairo_surface_t* surface = kind == "eps" ? cairo_ps_surface_create(argv[3], widthPoints, heightPoints)
                                           : cairo_pdf_surface_create(argv[3], widthPoints, heightPoints);
  if (kind == "eps") cairo_ps_surface_set_eps(surface, 1);
  cairo_t* context = cairo_create(surface);
  cairo_scale(context, 72.0 / kDotsPerInch, 72.0 / kDotsPerInch);

  const long cells = (count + 3) / 4;
  const long columns = std::max(1L, static_cast<long>(std::ceil(std::sqrt(static_cast<double>(cells)))));
  const long rows = (cells + columns - 1) / columns;
  if (count > 0) {
    // The drawing's extents fitted to the sheet within its margins, centred;
    // y runs down the sheet.
    const double dotsPerMm = kDotsPerInch / 25.4;
    const double pageWidth = (sheetWidthMm - 2 * kMarginMm) * dotsPerMm;
    const double pageHeight = (sheetHeightMm - 2 * kMarginMm) * dotsPerMm;
    const double width = static_cast<double>(std::min(columns, cells)), height = static_cast<double>(rows);
    const double scale = std::min(pageWidth / width, pageHeight / height);
    const double left = kMarginMm * dotsPerMm + (pageWidth - width * scale) / 2;
    const double top = kMarginMm * dotsPerMm + (pageHeight - height * scale) / 2;
    auto X = [&](double x) { return left + x * scale; };
    auto Y = [&](double y) { return top + (height - y) * scale; };
    const int chords = circleChords(0.25 * scale);

    cairo_select_font_face(context, "Noto Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t font;
    cairo_matrix_init_scale(&font, 0.5 * scale * 1.67, 0.5 * scale);
    cairo_set_font_matrix(context, &font);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(context);
    std::vector<cairo_glyph_t> run;

    for (long row = 0; row < rows; ++row) {
      const long first = row * columns, last = std::min(cells, (row + 1) * columns);
      setLayerColour(context, row);
      for (int kind = 0; kind < 4; ++kind) {
        // The circles' path goes on with the polylines': they share a pen.
        if (kind != 2) cairo_new_path(context);
        run.clear();
        for (long cell = first; cell < last; ++cell) {
          if (4 * cell + kind >= count) continue;
          double x = 0, y = 0;
          cellOffset(cell, x, y);
          x += static_cast<double>(cell - first);
          y += static_cast<double>(row);
          if (kind == 0) {
            // A hairline lies on the dots' centres.
            cairo_move_to(context, X(x) + 0.5, Y(y) + 0.5);
            cairo_line_to(context, X(x + 0.6) + 0.5, Y(y + 0.3) + 0.5);
          } else if (kind == 1) {
            const double cx = X(x + 0.3), cy = Y(y + 0.3), r = 0.25 * scale;
            cairo_move_to(context, cx + r, cy);
            for (int i = 1; i < chords; ++i)
              cairo_line_to(context, cx + r * std::cos(2 * kPi * i / chords), cy - r * std::sin(2 * kPi * i / chords));
            cairo_close_path(context);
          } else if (kind == 2) {
            cairo_move_to(context, X(x), Y(y + 0.6));
            cairo_line_to(context, X(x + 0.2), Y(y + 0.4));
            cairo_line_to(context, X(x + 0.4), Y(y + 0.55));
            cairo_line_to(context, X(x + 0.6), Y(y + 0.4));
          } else {
            const std::string text = "T" + std::to_string(cell);
            cairo_glyph_t* glyphs = nullptr;
            int glyphCount = 0;
            cairo_scaled_font_text_to_glyphs(scaled, X(x), Y(y), text.c_str(), static_cast<int>(text.size()), &glyphs,
                                             &glyphCount, nullptr, nullptr, nullptr);
            run.insert(run.end(), glyphs, glyphs + glyphCount);
            cairo_glyph_free(glyphs);
          }
        }
        if (kind == 0) {
          cairo_set_line_width(context, 1.0);
          cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
          cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
          cairo_stroke(context);
        } else if (kind == 1 || kind == 2) {
          if (kind == 2) {
            cairo_set_line_width(context, 2.0);
            cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(context);
          }
        } else if (!run.empty()) {
          cairo_show_glyphs(context, run.data(), static_cast<int>(run.size()));
        }
      }
    }
  }
  cairo_show_page(context);
  cairo_destroy(context);
  cairo_surface_finish(surface);
  const bool fine = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return fine ? 0 : 1;
}
