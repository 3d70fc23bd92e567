// Compressed plotter configurations of another format.
#include <printcore/devices/ForeignConfig.h>
#include <printcore/devices/PC3File.h>

#include <printcore/files/ArchiveReader.h>

#include <zlib.h>

#include <cstring>

namespace {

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
      default: out += c; break;
    }
  }
  return out;
}

void render(const ForeignConfigGroup& group, std::string& out) {
  out += "<group name=\"" + escaped(group.name) + "\">\n";
  for (const ForeignConfigNode& node : group.nodes)
    out += "<node name=\"" + escaped(node.name) + "\" value=\"" + escaped(node.value) + "\"/>\n";
  for (const auto& child : group.groups) render(*child, out);
  out += "</group>\n";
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
    if (answer != Z_OK || stream.total_in + stream.total_out == before) break;
  }
  const bool read = answer == Z_OK || answer == Z_STREAM_END;
  text.resize(stream.total_out);  // only what was inflated is text
  inflateEnd(&stream);
  return read;
}

}  // namespace

bool parseForeignConfigText(const std::string& text, ForeignConfigGroup& root) {
  ForeignConfigGroup* current = &root;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find('\0') != std::string::npos) continue;
    if (!line.empty() && line.back() == '{') {
      auto group = std::make_unique<ForeignConfigGroup>();
      const size_t first = firstNonBlank(line);
      group->name = line.substr(first, line.size() - 1 - first);  // blanks before the '{' stay
      group->parent = current;
      current->groups.push_back(std::move(group));
      current = current->groups.back().get();
    } else if (!line.empty() && line.back() == '}' && current->parent) {
      current = current->parent;
    } else {
      const size_t equals = line.find('=');
      if (line.empty() || equals == std::string::npos) return false;
      const size_t first = firstNonBlank(line);
      current->nodes.push_back({line.substr(first, equals - first), line.substr(equals + 1)});
    }
  }
  return true;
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
  // The XML is built and dropped: this configuration takes nothing of it.
  if (parseForeignConfigText(text, root)) renderForeignConfigXml(root);
  return true;
}
