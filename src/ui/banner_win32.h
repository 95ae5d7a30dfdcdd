// The banner picture: decoded, stretched once to its box at the window's DPI, and painted
// as it is.
#pragma once
#include <windows.h>

#include "ui/embedded.h"
#include "ui/handles_win32.h"

// A picture in memory: the decoded JPEG, or the banner stretched to its box.
struct DecodedPicture {
  UniqueBitmap bitmap;  // top-down DIB section: 24 bits decoded, 32 stretched
  void* bits = nullptr;
  BITMAPINFO info = {};
};

// False when the bytes are no JPEG that libjpeg can decode.
bool DecodeJpeg(ByteSequence jpeg, DecodedPicture& picture);

// The picture stretched to `width` x `height` into a new bitmap, as a paint into a box of
// that size stretches it: HALFTONE where the display has more than 16 bits per pixel,
// COLORONCOLOR otherwise, and only over the part `shown` that the screen shows of the
// box, since Wine's HALFTONE gives other pixels for another clip. False, with no bitmap,
// when the system cannot make it.
bool StretchPicture(const DecodedPicture& source, int width, int height, const RECT& shown,
                    DecodedPicture& stretched);

// Fills the area with the button face, then draws the picture at its top left as it is.
void PaintPicture(HDC dc, const RECT& area, const DecodedPicture& picture);
