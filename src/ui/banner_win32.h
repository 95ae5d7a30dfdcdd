// The banner picture decoded once into a bitmap that paints can stretch.
#pragma once
#include <windows.h>

#include "ui/embedded.h"
#include "ui/handles_win32.h"

struct DecodedPicture {
  UniqueBitmap bitmap;  // 24-bit top-down DIB section
  const void* bits = nullptr;
  BITMAPINFO info = {};
};

// False when the bytes are no JPEG that libjpeg can decode.
bool DecodeJpeg(ByteSequence jpeg, DecodedPicture& picture);

// Fills the area with the button face, then stretches the picture over all of it.
void PaintStretched(HDC dc, const RECT& area, const DecodedPicture& picture);
