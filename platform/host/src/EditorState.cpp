/*
 * Holds the single editor state, resets it by assigning a fresh one, and swaps its dialog flag.
 */
#include "EditorState.h"

#include <host/Editor.h>

#include <utility>

namespace zarn::host {

EditorState& editorState()
{
    static EditorState state;
    return state;
}

void resetEditorState()
{
    editorState() = EditorState{};
}

}  // namespace zarn::host

int kvedInitDialog(int flag)
{
    return std::exchange(zarn::host::editorState().dialogsInPrograms, flag);
}
