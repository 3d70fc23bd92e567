/*
 * Each call builds a ResText from the id and the built-in default and returns what it loads.
 */
#include <sculptor/pointcloud/PointCloudTexts.h>

#include <moduleframe/ResText.h>

namespace pointcloudtext {

std::wstring load(const Text& text) {
  ResText loaded(text.id, text.builtIn);
  return loaded.load();
}

std::wstring loadKeywords(const Text& text) {
  ResText loaded(text.id, text.builtIn);
  return loaded.loadKeyword();
}

}  // namespace pointcloudtext
