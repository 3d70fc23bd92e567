// The descriptor chain of command classes and IsKindOf over it.
#include <spacekit/RxCommand.h>

#include <gtest/gtest.h>

namespace {

class CKvBoxCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"BOXCMD"; }
  int execute() override { return RTNORM; }
};
RX_DEFINE_COMMAND_DESC(CKvBoxCmd)

// Derived from another command class, yet its chain names RxCommand's
// descriptor as parent.
class CKvMeshBoxCmd : public CKvBoxCmd {
 public:
  RX_DECLARE_COMMAND_DESC();
};
RX_DEFINE_COMMAND_DESC(CKvMeshBoxCmd)

// An abstract step without a descriptor of its own, and a variant sharing
// its class's descriptor.
class CKvJigCmd : public RxCommand {
 public:
  int execute() override { return RTNORM; }
};
class CKvPlainCmd : public CKvJigCmd {
 public:
  const wchar_t* className() const override { return L"PlainCmd"; }
};
class CKvBoxVariantCmd : public CKvBoxCmd {
 public:
  const RxCommandDesc* GetDesc() const override { return CKvBoxCmd::CmdDesc(); }
};

TEST(CommandDesc, RxCommandsOwnDescriptorEndsEveryChain) {
  const RxCommandDesc* base = RxCommand::CmdDesc();
  EXPECT_STREQ(base->name, L"RxCommand");
  EXPECT_EQ(base->parent, nullptr);
  EXPECT_EQ(RxCommand::CmdDesc(), base) << "one static descriptor";
}

TEST(CommandDesc, IsKindOfRxCommandBeforeTheClassWasAskedForItsDescriptor) {
  // The first thing any code does with this class: the link is made then.
  CKvMeshBoxCmd mesh;
  EXPECT_TRUE(mesh.IsKindOf(RxCommand::CmdDesc()));
  EXPECT_EQ(CKvMeshBoxCmd::CmdDesc()->parent, RxCommand::CmdDesc());
}

TEST(CommandDesc, AChainHasTheClassAndRxCommandOnly) {
  CKvBoxCmd box;
  CKvMeshBoxCmd mesh;
  EXPECT_STREQ(box.GetDesc()->name, L"CKvBoxCmd");
  EXPECT_STREQ(mesh.GetDesc()->name, L"CKvMeshBoxCmd");

  EXPECT_TRUE(box.IsKindOf(CKvBoxCmd::CmdDesc()));
  EXPECT_FALSE(box.IsKindOf(CKvMeshBoxCmd::CmdDesc()));
  EXPECT_TRUE(mesh.IsKindOf(CKvMeshBoxCmd::CmdDesc()));
  EXPECT_FALSE(mesh.IsKindOf(CKvBoxCmd::CmdDesc())) << "the chain skips the C++ base";
  EXPECT_FALSE(box.IsKindOf(nullptr));
}

TEST(CommandDesc, AClassWithoutDescriptorAnswersRxCommands) {
  CKvPlainCmd plain;
  EXPECT_EQ(plain.GetDesc(), RxCommand::CmdDesc());
  EXPECT_TRUE(plain.IsKindOf(RxCommand::CmdDesc()));
  EXPECT_FALSE(plain.IsKindOf(CKvBoxCmd::CmdDesc()));
}

TEST(CommandDesc, AVariantSharesItsClassesDescriptor) {
  CKvBoxVariantCmd variant;
  EXPECT_EQ(variant.GetDesc(), CKvBoxCmd::CmdDesc());
  EXPECT_TRUE(variant.IsKindOf(CKvBoxCmd::CmdDesc()));
}

}  // namespace
