#pragma once
// Reading the modeler's text token by token for the check that runs before
// the kernel's reader sees it (ShapeTextCheck.h). The kernel reads with
// stream extraction into fixed buffers and trusts what it reads, so the
// cursor takes only what that reader would split the same way: short
// tokens, integers in range, reals that are finite decimals. What does not
// fit throws ShapeTextFault naming what was expected.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zmod {

struct ShapeTextFault {
  std::string what;
};

[[noreturn]] void refuseShapeText(std::string what);

class ShapeTextCursor {
 public:
  explicit ShapeTextCursor(std::string_view text) : m_text(text) {}

  // The next blank-separated token; a fault at the end of the text.
  std::string_view token(const char* what);
  // The token that must come next.
  void keyword(std::string_view word);
  int integer(const char* what);
  int integer(const char* what, int low, int high);
  // An index in [low, high] and the word after it, which the kernel's
  // writer may glue to it ("4CN": curve 4, continuity CN).
  int integerThenWord(const char* what, int low, int high, std::string_view& word);
  // "0" or "1", as a stream reads a boolean.
  bool flag(const char* what);
  // A finite decimal real of sensible size.
  double real(const char* what);
  // A real that is not negative (tolerances, radii).
  double nonNegative(const char* what);

  // The rest of the current line, which must be blank, then the whole next
  // line (the kernel reads two lines after a face's surface).
  std::string_view blankRestAndNextLine(const char* what);
  // The text before the header line must be blank; the header line itself.
  std::string_view headerLine();
  bool atEnd() const;

  // At most how many more tokens the text holds.
  uint64_t tokensLeft() const { return (m_text.size() - m_pos + 1) / 2; }
  // A count of items of at least `tokensEach` tokens each that the rest of
  // the text can hold; a fault otherwise. Checked before anything is made
  // for the items, so that no count makes a huge allocation.
  int count(const char* what, int tokensEach);

 private:
  std::string_view m_text;
  size_t m_pos = 0;
};

}  // namespace zmod
