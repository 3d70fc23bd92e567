#pragma once
// How the host runs a command name typed at "Command: " (zarnRunCommand,
// zarnRunScript):
//
// Prefixes. "_" asks for the global name, "'" for a transparent run, "."
// for the host's own command; they may come in any order ("_.3DFACE",
// "._LINE"). A name "-NAME" is a command of its own where one is
// registered; otherwise NAME runs in its command-line form (see
// zarnIsCommandLineForm).
//
// Lookup. The command stack (drawing/EdCommandStack.h) first, by local name
// (by global name after "_"), then the host's own commands
// (host/HostCommands.h); after "." only the host's own, so a module's
// command of the same name does not hide them. Unknown: "Unknown command
// "NAME"."
//
// Flags of a stack command:
//   kTransparent     without it "'" is refused: "** That command may not be
//                    invoked transparently **"
//   kNoPaperSpace    refused in a layout's paper space (TILEMODE 0 and
//                    CVPORT 1): "** Command not allowed in Paper Space **"
//   kNoBlockEditor   refused while BLOCKEDITOR is 1: "** Command not allowed
//                    in Block Editor **"
//   kUsePickSet      keeps the pick-first set for the command, which uses
//                    it up: once the command took it (mode "I") or asked
//                    for objects, the set is cleared as the command ends,
//                    unless the command set a new one. Without the flag the
//                    set is cleared before the command runs
//   kDocReadLock     the command holds its document for read only
//   kSession         the command holds no document lock
// The host's own commands keep the pick-first set and lock for write.
//
// While a command runs, CMDACTIVE has bit 1 (bit 2 for one run inside
// another) and CMDNAMES names the commands running, outermost first,
// joined by "'" ("LINE'SETVAR"). The outermost command is one undo step:
// an undo group named after it on the current drawing (UNDO and U, which
// take steps back, are none). The stack's reactors hear each stack command
// start and end, or be cancelled (one of its prompts was), or fail.
//
// An exception out of a command ends it and the host goes on: an OdError
// prints "\nError: " and its description, anything else "\nError: the
// command NAME failed."; what the command changed stays, as one undo step.

class KvApDocument;

// Whether the innermost running command was typed "-NAME" and runs as NAME
// because no command "-NAME" exists: its command-line form, which asks at
// the command line what it would otherwise ask in a dialog.
bool zarnIsCommandLineForm();

#include <string>

enum class KvApDocLockMode { kNotLocked, kRead, kWrite };

// The lock that the running commands hold on the document (null: the
// current one): the innermost command's that runs in it.
KvApDocLockMode kvapDocumentLockMode(const KvApDocument* document = nullptr);

// Locks that programs take on a document outside its commands (a .NET
// program's LockDocument), innermost last. kvapDocumentLockMode answers the
// innermost of them when no running command holds the document. 0, or the
// host's refusal (one set by zarnRefuseNextDocumentLock).
int zarnLockDocument(KvApDocument* document, KvApDocLockMode mode);
// Releases the document's innermost program lock; eNotApplicable when it
// holds none.
int zarnUnlockDocument(KvApDocument* document);
// The global name of the innermost command running in the document; empty
// when none runs there.
std::wstring zarnCommandRunningIn(const KvApDocument* document);
// The next zarnLockDocument fails with the code (for tests).
void zarnRefuseNextDocumentLock(int code);

// Called as each command typed at "Command: " ends, after what it printed
// is handed on (null: nothing is); returns the one set before. zarn takes
// what the C heap grew by into memory there (zarn/HeapGrowth.h).
using ZarnCommandEndHook = void (*)();
ZarnCommandEndHook zarnSetCommandEndHook(ZarnCommandEndHook hook);
