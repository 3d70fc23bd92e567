#pragma once
// Names and codes shared by the host's selection services.
#include <drawing/ResBuf.h>

// The host's name of an entity or of a selection set: two longs, both 0
// for no name. Entity names come from oddbGetAdsName (drawing/DbAdsName.h);
// selection-set names from kvedSSGet and kvedSSAdd (host/Selection.h).
typedef long AdsName[2];

// A handler of text typed during an interactive selection: the keyword
// callback hears the caller's keywords (mode ":K"), the other callback any
// other input the selection cannot read (mode ":?"). See host/Selection.h
// for what the host does with the result buffer returned.
typedef resbuf* (*KvSSInputCallback)(const wchar_t* text);

// Values of ERRNO that the selection services set.
enum KvSelectionErrno : short {
    kSelErrnoNone = 0,            // set at the start of every kvedSSGet
    kSelErrnoInvalidMode = 2,     // a mode string, point or filter the host cannot read
    kSelErrnoPickFailed = 7,      // a point given to kvedSSGet found no object
    kSelErrnoEmptyInput = 52,     // Enter with nothing selected
};

// How a member came into its set (the first value of its kvedSSNameX list).
enum KvSelectMethod : short {
    kSelectNonSpecific = 0,   // Last, Previous, ALL, X, implied, added by a program
    kSelectPick = 1,
    kSelectWindow = 2,        // window, window polygon, box left to right
    kSelectCrossing = 3,      // crossing, crossing polygon, box right to left
    kSelectFence = 4,
};

// A selection preview handed to kvedSSGet by commands that draw their own
// highlight while the user hovers. The headless host has no pointer to
// hover with, so it never calls one; the object stays the caller's.
class KvSelectionPreview {
public:
    virtual ~KvSelectionPreview() = default;
};
