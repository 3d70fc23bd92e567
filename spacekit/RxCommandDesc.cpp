/*
 * Sets a descriptor's parent on the first call; later calls ignore the parent passed.
 */
#include <spacekit/RxCommandDesc.h>

const RxCommandDesc* rxLinkCommandDesc(RxCommandDesc& desc, std::once_flag& linked, const RxCommandDesc* parent) {
  std::call_once(linked, [&] { desc.parent = parent; });
  return &desc;
}
