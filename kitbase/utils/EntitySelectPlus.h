#pragma once
// Picking one object with keywords and a window fallback, and reading how
// a selection-set member was picked.
#include <kitbase/utils/KitbaseApi.h>

#include <host/SelectionTypes.h>

// One object picked with the prompt: the selection mode ":S:?:$:K:N-P-B"
// followed by modeSuffix. Typing "Box" asks for two corners and selects
// what the box holds ("_B"); a typed number, or text the callback accepts
// (non-zero), ends with 5000 and nothing selected; other text prints
// invalidMessage (a default when null or empty) and asks again, unless a
// LISP expression runs, which is ended and gives -5003. The keywords are
// "Box _Box" when none are given. 5100 with the set in ss; otherwise the
// status of the selection (-5001 given as 5000). -5001 for a mode string
// longer than 259 characters.
KITBASE_API int kvedEntSelPlus(const wchar_t* prompt, const wchar_t* modeSuffix, const wchar_t* invalidMessage,
                               AdsName ss, const wchar_t* keywords, int (*callback)(const wchar_t*));
KITBASE_API int kvedEntSelPlus(const wchar_t* prompt, const wchar_t* modeSuffix, const wchar_t* invalidMessage,
                               AdsName ss);

// The pick point (WCS), the view direction ((0, 0, 1) when none was
// recorded) and the graphics marker with which member `index` of the set
// was picked; marker may be null. 5100; 5000 when it was not picked; -5001
// when the set holds no such member.
KITBASE_API int kvedGetSelectPoint(AdsName ss, int index, double* point, double* direction, int* marker);
