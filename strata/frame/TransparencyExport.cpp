// strata's export for modules outside it: the layer transparency dialog,
// with the value exchanged as text.
#include "../dialogs/DlgLayerTransparency.h"

#include <win32/Types.h>

// `value` is the callee's copy; true with the confirmed value in `out`,
// false on cancel with `out` untouched.
extern "C" DECLSPEC_EXPORT bool getDlgLayerTransparency(CString value, CString* out) {
  return runLayerTransparencyExchange(value, out);
}
