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

struct PRINTCORE_API ForeignConfigGroup {
  std::string name;
  std::vector<std::unique_ptr<ForeignConfigGroup>> groups;
  ForeignConfigGroup* parent = nullptr;  // null for the root
  std::vector<ForeignConfigNode> nodes;
};

// The text's lines into the root group (empty name); false when a line is
// neither a group's opening or end nor a name=value line.
PRINTCORE_API bool parseForeignConfigText(const std::string& text, ForeignConfigGroup& root);
// The tree as XML: a declaration, then each group with its nodes and its
// groups, names and values escaped.
PRINTCORE_API std::string renderForeignConfigXml(const ForeignConfigGroup& root);

// The largest text a configuration is inflated to.
inline constexpr uint32_t kLargestForeignConfigText = 64u << 20;
