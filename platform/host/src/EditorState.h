#pragma once
// What the editor keeps between prompt calls.
#include <host/EditorInput.h>

#include <optional>
#include <string>
#include <vector>

namespace zarn::host {

// kvedInitGet's bits and keywords, for the next prompt only.
struct EditorInit {
    int flags = 0;
    std::wstring keywords;
};

struct EditorState {
    EditorInit pendingInit;
    std::optional<std::wstring> lastInput;   // kvedGetInput's text after RTKWORD
    std::vector<ZarnPromptRecord> promptLog;
    int dialogsInPrograms = 0;   // kvedInitDialog

    EditorInit takeInit()
    {
        EditorInit init = std::move(pendingInit);
        pendingInit = EditorInit{};
        return init;
    }
};

EditorState& editorState();

// The point prompt of an object pick, logged as `function`: a point fills
// `result` (UCS) as kvedGetPoint does; "L" or "Last" (unless the caller's
// keywords claim it) sets `lastObject` instead and leaves `result` alone.
int askObjectPick(const wchar_t* function, const wchar_t* prompt, double* result, bool& lastObject);
// Forgets the pending init, the last input, the prompt log and the
// dialog flag.
void resetEditorState();

}  // namespace zarn::host
