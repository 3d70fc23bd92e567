// Compressed plotter configurations of another format.
#include <printcore/devices/ForeignConfig.h>
#include <printcore/devices/PC3File.h>

#include <printcore/files/ArchiveReader.h>

#include <host/CommandLine.h>
#include <moduleframe/ResText.h>

#include <zlib.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Turns a compressed plotter configuration into a tree of named groups and from there into XML.
// importAcadPC3 drives it: it skips the fixed head of the file, reads the unpacked and packed
// sizes, inflates the stream and hands the text to parseForeignConfigText, which builds the tree
// line by line under a root the caller owns. Rendering and freeing the tree both work from lists
// of their own instead of recursion, so nesting costs heap and not call stack. The unpacked size
// is checked against its limit before the text is allocated.
constexpr size_t kSizesOffset = 52;

std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // An apostrophe passes unchanged, since render puts names and values between double quotes.
      default: out += c; break;
    }
  }
  return out;
}

// Depth first with a stack of its own: each group, its nodes, its groups.
void render(const ForeignConfigGroup& root, std::string& out) {
  std::vector<std::pair<const ForeignConfigGroup*, size_t>> open;  // a group and its next child
  auto enter = [&](const ForeignConfigGroup& group) {
    out += "<group name=\"" + escaped(group.name) + "\">\n";
    for (const ForeignConfigNode& node : group.nodes)
      out += "<node name=\"" + escaped(node.name) + "\" value=\"" + escaped(node.value) + "\"/>\n";
    open.emplace_back(&group, 0);
  };
  enter(root);
  while (!open.empty()) {
    auto& [group, next] = open.back();
    if (next < group->groups.size()) {
      // next is counted up before enter runs, because enter appends to open and may move its
      // elements; group and next must not be touched after this call.
      enter(*group->groups[next++]);
    } else {
      out += "</group>\n";
      open.pop_back();
    }
  }
}

size_t firstNonBlank(const std::string& line) {
  const size_t at = line.find_first_not_of(" \t");
  return at == std::string::npos ? line.size() : at;
}

// Inflates the stream into at most `size` bytes; false for a damaged
// stream. A stream that ends early gives the bytes it has.
bool inflateText(const std::string& compressed, uint32_t size, std::string& text) {
  text.assign(size, '\0');
  z_stream stream{};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(text.data());
  stream.avail_out = size;
  if (inflateInit(&stream) != Z_OK) return false;
  int answer = Z_OK;
  while (stream.total_out < size && stream.total_in < compressed.size()) {
    const uLong before = stream.total_in + stream.total_out;
    answer = inflate(&stream, Z_NO_FLUSH);
    // Ends at the stream's end, at an error, or when a call neither read nor wrote, which would
    // otherwise loop for ever.
    if (answer != Z_OK || stream.total_in + stream.total_out == before) break;
  }
  const bool read = answer == Z_OK || answer == Z_STREAM_END;
  text.resize(stream.total_out);  // only what was inflated is text
  inflateEnd(&stream);
  return read;
}

}  // namespace

ForeignConfigGroup::~ForeignConfigGroup() {
  std::vector<std::unique_ptr<ForeignConfigGroup>> pending = std::move(groups);
  while (!pending.empty()) {
    std::unique_ptr<ForeignConfigGroup> group = std::move(pending.back());
    pending.pop_back();
    for (auto& child : group->groups) pending.push_back(std::move(child));
    // The children are only null pointers by now. Left in place, the group's own destructor would
    // take them over and dereference them.
    group->groups.clear();
  }
}

ForeignConfigText parseForeignConfigText(const std::string& text, ForeignConfigGroup& root) {
  ForeignConfigGroup* current = &root;
  int depth = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find('\0') != std::string::npos) continue;
    if (!line.empty() && line.back() == '{') {
      if (++depth > kDeepestForeignConfigGroup) return ForeignConfigText::kTooDeep;
      auto group = std::make_unique<ForeignConfigGroup>();
      const size_t first = firstNonBlank(line);
      // For "  Media {" first is 2 and the length 9 - 1 - 2 = 6, giving "Media ". The '{' itself
      // stops firstNonBlank, so the length cannot go below 0.
      group->name = line.substr(first, line.size() - 1 - first);  // blanks before the '{' stay
      group->parent = current;
      current->groups.push_back(std::move(group));
      // The group lives on the heap, so current and the children's parent pointers stay valid when
      // the vector grows.
      current = current->groups.back().get();
    } else if (!line.empty() && line.back() == '}' && current->parent) {
      current = current->parent;
      --depth;
    } else {
      // A '}' with no group open also lands here, and without an '=' it counts as damaged, as an
      // empty line does.
      const size_t equals = line.find('=');
      if (line.empty() || equals == std::string::npos) return ForeignConfigText::kDamaged;
      const size_t first = firstNonBlank(line);
      current->nodes.push_back({line.substr(first, equals - first), line.substr(equals + 1)});
    }
  }
  return ForeignConfigText::kRead;
}

std::string renderForeignConfigXml(const ForeignConfigGroup& root) {
  std::string out = "<?xml version=\"1.0\"?>\n";
  render(root, out);
  return out;
}

bool PC3File::importAcadPC3(const CString& path) {
  ArchiveReader reader;
  if (!reader.open(path)) return false;
  std::string text;
  try {
    reader.readBytes(kSizesOffset);
    uint32_t size = 0, length = 0;
    reader.archive() >> size >> length;
    // Sizes come from the file: a text beyond reason, or a stream longer
    // than the file, is no configuration.
    if (size == 0 || length == 0 || size > kLargestForeignConfigText) return false;
    const std::string compressed = reader.readBytes(length);
    if (!inflateText(compressed, size, text)) return false;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  ForeignConfigGroup root;
  switch (parseForeignConfigText(text, root)) {
    case ForeignConfigText::kRead:
      // The XML is built and dropped: this configuration takes nothing of it.
      renderForeignConfigXml(root);
      break;
    case ForeignConfigText::kDamaged:
      // The answer is about reading and inflating, so a text with a bad line still gives true.
      break;
    case ForeignConfigText::kTooDeep:
      kvutPrintf(ResText(207950, L"\n配置文件 \"%s\" 的组嵌套超过 %d 层。\n").load(), path.GetString(),
                 kDeepestForeignConfigGroup);
      return false;
  }
  return true;
}
