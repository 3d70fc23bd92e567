#pragma once
// kvedSSGet's mode string read into what it asks for (grammar in
// host/Selection.h).
#include <optional>
#include <string>

namespace zarn::host {

enum class SelectionMethod {
    kInteractive,   // no method letter: prompts, or one pick at pt1
    kImplied,       // I
    kPrevious,      // P
    kLast,          // L
    kAll,           // A
    kFilterOnly,    // X
    kWindow,        // W
    kCrossing,      // C
    kBox,           // B
    kWindowPolygon, // WP
    kCrossingPolygon, // CP
    kFence,         // F
};

struct SelectionMode {
    SelectionMethod method = SelectionMethod::kInteractive;
    bool onceOnly = false;         // :S
    bool pointsOnly = false;       // +.
    bool allowLast = false;        // +L
    bool ownPrompts = false;       // :$
    bool keywords = false;         // :K
    bool otherInput = false;       // :?
    bool duplicatePicks = false;   // :D
    bool everythingInBox = false;  // :E
    bool rejectLocked = false;     // :L
    bool rejectOtherSpace = false; // :C
    bool rejectViewports = false;  // :P
    bool rejectOutsideWorkSet = false; // :R
    bool nested = false;           // :N
    bool subentities = false;      // :U, faces and edges may be picked
    bool throughViewports = false; // :T, picks in paper space reach into floating viewports
    // Host options switched off by "-X", by their global names.
    std::wstring withheld;         // " WINDOW BOX ..." with a space around each

    bool withholds(const std::wstring& option) const;
};

// The mode, or nothing for a string the host cannot read.
std::optional<SelectionMode> parseSelectionMode(const std::wstring& text);

// Whether "-X" can withhold the host's option (its full name, upper case).
bool isWithholdableOption(const std::wstring& option);

}  // namespace zarn::host
