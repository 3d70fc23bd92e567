#pragma once
// Plotter configurations written by another program: a zlib stream of a
// bracketed text of named groups ("Media{" ... "}") and name=value lines,
// read into a group tree and rendered as XML text.
#include <printcore/PrintcoreApi.h>

#include <memory>
#include <string>
#include <vector>

struct PRINTCORE_API ForeignConfigNode {
  std::string name;
  std::string value;
};

// Groups are freed one at a time, not by nested destructors, however deep
// a tree is built.
struct PRINTCORE_API ForeignConfigGroup {
  ForeignConfigGroup() = default;
  ~ForeignConfigGroup();
  ForeignConfigGroup(const ForeignConfigGroup&) = delete;
  ForeignConfigGroup& operator=(const ForeignConfigGroup&) = delete;

  std::string name;
  std::vector<std::unique_ptr<ForeignConfigGroup>> groups;
  ForeignConfigGroup* parent = nullptr;  // null for the root
  std::vector<ForeignConfigNode> nodes;
};

// Groups nest this deep at most below the root; a deeper text is no
// configuration a program writes.
inline constexpr int kDeepestForeignConfigGroup = 64;

enum class ForeignConfigText {
  kRead,
  kDamaged,  // a line neither a group's opening or end nor a name=value line
  kTooDeep,  // groups nested deeper than kDeepestForeignConfigGroup
};

// The text's lines into the root group (empty name).
PRINTCORE_API ForeignConfigText parseForeignConfigText(const std::string& text, ForeignConfigGroup& root);
// The tree as XML: a declaration, then each group with its nodes and its
// groups, names and values escaped.
PRINTCORE_API std::string renderForeignConfigXml(const ForeignConfigGroup& root);

// The largest text a configuration is inflated to.
inline constexpr uint32_t kLargestForeignConfigText = 64u << 20;
