#include "ShapeTextCursor.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace zmod {

namespace {

// The kernel reads words into buffers of 255 characters and reals into
// shorter ones; our own writer's longest token is a 24-character real.
constexpr size_t kLongestToken = 64;
constexpr size_t kLongestReal = 30;
// Larger coordinates and parameters than the kernel's own infinity mean
// damaged text, and squaring them must stay finite.
constexpr double kLargestReal = 2e100;
// The kernel reads a face's two lines into buffers of 256 characters.
constexpr size_t kLongestLine = 250;

bool isBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

std::string quoted(std::string_view token) {
  return "\"" + std::string(token) + "\"";
}

// Digits with an optional sign, the whole token.
bool readInteger(std::string_view token, long long& value) {
  size_t start = token.size() > 0 && (token[0] == '+' || token[0] == '-') ? 1 : 0;
  if (start == token.size() || token.size() > 12)
    return false;
  for (size_t i = start; i < token.size(); ++i) {
    if (!isDigit(token[i]))
      return false;
  }
  // from_chars takes no '+'.
  const char* first = token.data() + (token[0] == '+' ? 1 : 0);
  return std::from_chars(first, token.data() + token.size(), value).ec == std::errc();
}

// A decimal real: sign, digits with an optional point, an optional
// exponent. No "inf", "nan" or hexadecimal.
bool isDecimal(std::string_view token) {
  size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-'))
    ++i;
  size_t digits = 0;
  for (; i < token.size() && isDigit(token[i]); ++i)
    ++digits;
  if (i < token.size() && token[i] == '.') {
    for (++i; i < token.size() && isDigit(token[i]); ++i)
      ++digits;
  }
  if (digits == 0)
    return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
      ++i;
    size_t exponent = 0;
    for (; i < token.size() && isDigit(token[i]); ++i)
      ++exponent;
    if (exponent == 0)
      return false;
  }
  return i == token.size();
}

}  // namespace

void refuseShapeText(std::string what) {
  throw ShapeTextFault{std::move(what)};
}

std::string_view ShapeTextCursor::token(const char* what) {
  while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
    ++m_pos;
  if (m_pos == m_text.size())
    refuseShapeText(std::string("the text ends before ") + what);
  const size_t start = m_pos;
  while (m_pos < m_text.size() && !isBlank(m_text[m_pos]))
    ++m_pos;
  const std::string_view token = m_text.substr(start, m_pos - start);
  if (token.size() > kLongestToken)
    refuseShapeText(std::string(what) + " is a word of " + std::to_string(token.size()) + " characters");
  return token;
}

void ShapeTextCursor::keyword(std::string_view word) {
  const std::string expected(word);
  const std::string_view found = token(expected.c_str());
  if (found != word)
    refuseShapeText(quoted(found) + " where " + quoted(word) + " belongs");
}

int ShapeTextCursor::integer(const char* what) {
  return integer(what, INT_MIN, INT_MAX);
}

int ShapeTextCursor::integer(const char* what, int low, int high) {
  const std::string_view found = token(what);
  long long value = 0;
  if (!readInteger(found, value))
    refuseShapeText(std::string(what) + " is not a whole number: " + quoted(found));
  if (value < low || value > high) {
    refuseShapeText(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                    std::to_string(high));
  }
  return static_cast<int>(value);
}

int ShapeTextCursor::integerThenWord(const char* what, int low, int high, std::string_view& word) {
  const size_t mark = m_pos;
  std::string_view found = token(what);
  size_t digits = found.size() > 0 && (found[0] == '+' || found[0] == '-') ? 1 : 0;
  while (digits < found.size() && isDigit(found[digits]))
    ++digits;
  if (digits < found.size()) {
    // Read the number alone, then the word glued to it.
    m_pos = mark;
    while (isBlank(m_text[m_pos]))
      ++m_pos;
    const std::string_view number = m_text.substr(m_pos, digits);
    long long value = 0;
    if (!readInteger(number, value) || value < low || value > high)
      refuseShapeText(std::string(what) + " is not a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ": " + quoted(found));
    word = found.substr(digits);
    m_pos += found.size();
    return static_cast<int>(value);
  }
  m_pos = mark;
  const int value = integer(what, low, high);
  word = token(what);
  return value;
}

bool ShapeTextCursor::flag(const char* what) {
  const std::string_view found = token(what);
  if (found != "0" && found != "1")
    refuseShapeText(std::string(what) + " is neither 0 nor 1: " + quoted(found));
  return found == "1";
}

double ShapeTextCursor::real(const char* what) {
  const std::string_view found = token(what);
  if (found.size() > kLongestReal || !isDecimal(found))
    refuseShapeText(std::string(what) + " is not a decimal number: " + quoted(found));
  const char* first = found.data() + (found[0] == '+' ? 1 : 0);
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, found.data() + found.size(), value);
  if (error != std::errc() || end != found.data() + found.size() || !std::isfinite(value) ||
      std::fabs(value) > kLargestReal)
    refuseShapeText(std::string(what) + " is out of range: " + quoted(found));
  return value;
}

double ShapeTextCursor::nonNegative(const char* what) {
  const double value = real(what);
  if (value < 0.0)
    refuseShapeText(std::string(what) + " is negative");
  return value;
}

std::string_view ShapeTextCursor::blankRestAndNextLine(const char* what) {
  for (int line = 0; line < 2; ++line) {
    const size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos)
      refuseShapeText(std::string("the text ends within ") + what);
    const std::string_view text = m_text.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    if (text.size() > kLongestLine)
      refuseShapeText(std::string(what) + " has a line of " + std::to_string(text.size()) + " characters");
    if (line == 1)
      return text;
    for (const char ch : text) {
      if (!isBlank(ch))
        refuseShapeText(std::string(what) + " goes on after its location");
    }
  }
  return {};
}

std::string_view ShapeTextCursor::headerLine() {
  while (m_pos < m_text.size()) {
    size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos)
      end = m_text.size();
    std::string_view line = m_text.substr(m_pos, end - m_pos);
    m_pos = end < m_text.size() ? end + 1 : end;
    // The kernel reads these lines into a buffer of 100 characters.
    if (line.size() > 98)
      refuseShapeText("a line of " + std::to_string(line.size()) + " characters before the text's header");
    while (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.find_first_not_of(" \t") != std::string_view::npos)
      return line;
  }
  refuseShapeText("the text has no header");
}

bool ShapeTextCursor::atEnd() const {
  for (size_t i = m_pos; i < m_text.size(); ++i) {
    if (!isBlank(m_text[i]))
      return false;
  }
  return true;
}

int ShapeTextCursor::count(const char* what, int tokensEach) {
  const int found = integer(what, 0, INT_MAX);
  if (static_cast<uint64_t>(found) * static_cast<uint64_t>(tokensEach) > tokensLeft())
    refuseShapeText(std::string(what) + " " + std::to_string(found) + " is more than the text holds");
  return found;
}

}  // namespace zmod
