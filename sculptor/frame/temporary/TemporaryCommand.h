#pragma once
// A command of sculptor's table whose class is not built yet. It registers
// and runs like the real one will, under the same class name, so that the
// table stays whole; its body only says so and ends with an error. A class
// goes from TemporaryCommands.h when its real class comes.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <mutex>

#pragma GCC visibility push(hidden)

class TemporaryCommand : public RxCommand {
 public:
  // Prints "Command NAME is not available yet." and answers RTERROR.
  int execute() override;
};

// Self names its class (kClassName), its class-name text (kCommandText,
// the global name followed by "Cmd") and its flags (kFlags).
template <class Self>
class TemporaryCommandOf : public TemporaryCommand {
 public:
  static const RxCommandDesc* CmdDesc() {
    static RxCommandDesc desc = {Self::kClassName, nullptr};
    static std::once_flag linked;
    return rxLinkCommandDesc(desc, linked, RxCommand::CmdDesc());
  }
  const RxCommandDesc* GetDesc() const override { return CmdDesc(); }
  const wchar_t* className() const override { return Self::kCommandText; }
  long commandFlags() const override { return Self::kFlags; }
};

#pragma GCC visibility pop

#define SCULPTOR_TEMPORARY_COMMAND(ClassName, globalName, flags)            \
  class ClassName final : public TemporaryCommandOf<ClassName> {             \
   public:                                                                  \
    static constexpr const wchar_t* kClassName = L## #ClassName;            \
    static constexpr const wchar_t* kCommandText = globalName L"Cmd";       \
    static constexpr long kFlags = flags;                                   \
  }
