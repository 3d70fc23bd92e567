#pragma once
// The static descriptor of a command class: its name and the descriptor of
// its base. RxCommand::IsKindOf walks this chain.
//
// A command class declares one static descriptor named after the class with
// a null parent; its CmdDesc() and GetDesc() both return it, and whichever
// runs first links it to RxCommand's descriptor, once:
//
//   class CKvBoxCmd : public RxCommand {
//    public:
//     RX_DECLARE_COMMAND_DESC();
//     ...
//   };
//   RX_DEFINE_COMMAND_DESC(CKvBoxCmd)          // in the class's source
#include <spacekit/SpacekitApi.h>

#include <mutex>

struct SPACEKIT_API RxCommandDesc {
  const wchar_t* name;
  const RxCommandDesc* parent;
};

// Links `desc` to `parent` the first time it is asked for, thread-safely.
SPACEKIT_API const RxCommandDesc* rxLinkCommandDesc(RxCommandDesc& desc, std::once_flag& linked,
                                                    const RxCommandDesc* parent);

#define RX_DECLARE_COMMAND_DESC()              \
  static const RxCommandDesc* CmdDesc();       \
  const RxCommandDesc* GetDesc() const override

// Every descriptor of the system names RxCommand's as its parent, also that
// of a class derived from another command class: chains have two links.
#define RX_DEFINE_COMMAND_DESC(ClassName)                                              \
  namespace {                                                                          \
  RxCommandDesc ClassName##_desc = {L"" #ClassName, nullptr};                          \
  std::once_flag ClassName##_descLinked;                                               \
  }                                                                                    \
  const RxCommandDesc* ClassName::CmdDesc() {                                          \
    return rxLinkCommandDesc(ClassName##_desc, ClassName##_descLinked, RxCommand::CmdDesc()); \
  }                                                                                    \
  const RxCommandDesc* ClassName::GetDesc() const { return ClassName::CmdDesc(); }
