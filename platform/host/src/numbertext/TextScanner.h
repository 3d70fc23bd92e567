#pragma once
// A cursor over typed text for the number and angle readers.
#include <cstddef>
#include <optional>
#include <string_view>

namespace zarn::host {

class TextScanner {
public:
    // Blanks around the text are not part of it.
    explicit TextScanner(std::wstring_view text);

    bool atEnd() const { return m_position == m_text.size(); }
    size_t position() const { return m_position; }
    void rewind(size_t position) { m_position = position; }

    // Takes the character when it comes next.
    bool accept(wchar_t c);
    // Takes the letter in either case.
    bool acceptLetter(wchar_t upper);
    // Skips spaces and tabs; true when there were any.
    bool skipBlanks();
    // -1 for a minus, 1 for a plus or no sign.
    double sign();

    // "12", "12.", "12.5", ".5", with "e-3" after it when allowed and
    // complete (an "E" without digits is left for the caller).
    std::optional<double> unsignedNumber(bool exponentAllowed);
    // Digits only.
    std::optional<double> unsignedInteger();

private:
    size_t digitsFrom(size_t position) const;
    std::optional<double> valueOf(size_t begin, size_t end) const;

    std::wstring_view m_text;
    size_t m_position = 0;
};

}  // namespace zarn::host
