#include "EditorState.h"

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
