/*
 * Reads a mode string from left to right into a SelectionMode. parseSelectionMode takes an
 * optional underscore and at most one method name, then calls readOption until the text is used
 * up; each success moves the shared position forward, and one unreadable piece rejects the whole
 * string. The table of withheld options serves both the "-X" parsing and isWithholdableOption.
 */
#include "SelectionMode.h"

#include "../TextUtil.h"

#include <cwchar>
#include <utility>

namespace zarn::host {

namespace {

struct MethodName {
    const wchar_t* letters;
    SelectionMethod method;
};

// Longer names first, so that "WP" is not read as "W" and a "P".
constexpr MethodName kMethods[] = {
    {L"WP", SelectionMethod::kWindowPolygon}, {L"CP", SelectionMethod::kCrossingPolygon},
    {L"I", SelectionMethod::kImplied},        {L"P", SelectionMethod::kPrevious},
    {L"L", SelectionMethod::kLast},           {L"A", SelectionMethod::kAll},
    {L"X", SelectionMethod::kFilterOnly},     {L"W", SelectionMethod::kWindow},
    {L"C", SelectionMethod::kCrossing},       {L"B", SelectionMethod::kBox},
    {L"F", SelectionMethod::kFence},
};

// The host options that "-X" withholds, by the letters after the dash.
constexpr std::pair<const wchar_t*, const wchar_t*> kWithheldOptions[] = {
    {L"WP", L"WPOLYGON"}, {L"CP", L"CPOLYGON"}, {L"W", L"WINDOW"},   {L"C", L"CROSSING"},
    {L"B", L"BOX"},       {L"L", L"LAST"},      {L"P", L"PREVIOUS"}, {L"A", L"ALL"},
    {L"F", L"FENCE"},
    // The host offers no Multiple option: withholding it changes nothing.
    {L"M", L"MULTIPLE"},
    // Groups are no option the host offers: withholding them is allowed
    // and changes nothing.
    {L"G", L"GROUP"},
};

// Compare cuts the range at the end of the text, so a prefix longer than what remains is simply
// unequal. The position may equal the text's size but not exceed it, or compare throws.
bool modeStartsWith(const std::wstring& text, size_t at, const wchar_t* prefix)
{
    return text.compare(at, std::wcslen(prefix), prefix) == 0;
}

// Reads one option at `at`; false for an unknown one.
bool readOption(const std::wstring& text, size_t& at, SelectionMode& mode)
{
    if (modeStartsWith(text, at, L"-")) {
        for (const auto& [letters, option] : kWithheldOptions) {
            // The first match wins, so two-letter names must stay ahead of their first letter in
            // the table. Were "-CP" taken as "-C", the leftover "P" would make the string invalid.
            if (modeStartsWith(text, at + 1, letters)) {
                // Names get their own space on both sides, so "-W-B" yields " WINDOW  BOX " and
                // withholds can find whole words only.
                mode.withheld += L' ';
                mode.withheld += option;
                mode.withheld += L' ';
                at += 1 + std::wcslen(letters);
                return true;
            }
        }
        return false;
    }
    // Options other than "-X" are exactly two characters long, so a single leftover character is
    // an error.
    if (at + 1 >= text.size())
        return false;
    const std::wstring piece = text.substr(at, 2);
    bool* flag = nullptr;
    bool accepted = false;   // understood, nothing to record
    if (piece == L"+.")
        flag = &mode.pointsOnly;
    else if (piece == L"+L")
        flag = &mode.allowLast;
    else if (piece == L":S")
        flag = &mode.onceOnly;
    else if (piece == L":$")
        flag = &mode.ownPrompts;
    else if (piece == L":K")
        flag = &mode.keywords;
    else if (piece == L":?")
        flag = &mode.otherInput;
    else if (piece == L":D")
        flag = &mode.duplicatePicks;
    else if (piece == L":E")
        flag = &mode.everythingInBox;
    else if (piece == L":L")
        flag = &mode.rejectLocked;
    else if (piece == L":C")
        flag = &mode.rejectOtherSpace;
    else if (piece == L":P")
        flag = &mode.rejectViewports;
    else if (piece == L":N")
        flag = &mode.nested;
    else if (piece == L":R")
        flag = &mode.rejectOutsideWorkSet;
    else if (piece == L":U")
        flag = &mode.subentities;
    else if (piece == L":T")
        flag = &mode.throughViewports;
    else
        accepted = piece == L":A";
    if (!flag && !accepted)
        return false;
    if (flag)
        *flag = true;
    at += 2;
    return true;
}

}  // namespace

bool SelectionMode::withholds(const std::wstring& option) const
{
    // Searching with the spaces keeps "POLYGON" from matching inside " WPOLYGON ". The comparison
    // is case-sensitive, and the names are stored in upper case.
    return withheld.find(L' ' + option + L' ') != std::wstring::npos;
}

// "_x:l" becomes "_X:L": the underscore moves at to 1, "X" picks kFilterOnly and moves it to 2,
// and ":L" sets rejectLocked and ends at 4. An empty string gives an interactive selection with no
// options. The method must precede the options, so ":SW" is refused.
std::optional<SelectionMode> parseSelectionMode(const std::wstring& given)
{
    const std::wstring text = toUpper(given);
    SelectionMode mode;
    size_t at = 0;
    if (modeStartsWith(text, at, L"_"))
        ++at;
    for (const MethodName& name : kMethods) {
        if (modeStartsWith(text, at, name.letters)) {
            mode.method = name.method;
            at += std::wcslen(name.letters);
            break;
        }
    }
    while (at < text.size()) {
        if (!readOption(text, at, mode))
            return std::nullopt;
    }
    return mode;
}

bool isWithholdableOption(const std::wstring& option)
{
    for (const auto& [letters, name] : kWithheldOptions)
        if (option == name)
            return true;
    return false;
}

}  // namespace zarn::host
