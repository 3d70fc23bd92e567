#pragma once
// The drawing database's reserved words, as the host compares them.

enum KvDbReservedString { kvdbByLayer = 0, kvdbByBlock = 1, kvdbNormal = 2, kvdbContinuous = 3 };

// True when text is the reserved word of the kind, in any case; false for a
// null text or an unknown kind.
bool kvdbIsReservedString(const wchar_t* text, int kind);
