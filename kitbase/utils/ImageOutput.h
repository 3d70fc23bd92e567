#pragma once
// Images through the host's preview service: the service itself, a
// selection of entities drawn into an image of a given size (or, without a
// selection, the view the service supplies), and the background colour of
// the current drawing area.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Image.h>

class CJwPreviewService;

// The service the hook "key_PreviewService" hands out; null without the hook.
KITBASE_API CJwPreviewService* getGDIGs();
// The members of the selection set `ss` (its first long 0: none), last to
// first, drawn into a new 32-bit image of the size: true once drawn,
// whatever the drawing gave. Without members: the service's bitmap of the
// view, attached to the image; false when none comes (or no service).
KITBASE_API bool ScreenOutputImage(ATL::CImage& image, int width, int height, long* ss);
// The background of the current drawing area (0x00BBGGRR): the block
// editor's while BLOCKEDITOR is 1, else model space's or the layout's.
KITBASE_API unsigned long GetCurrentBackColor(int);
