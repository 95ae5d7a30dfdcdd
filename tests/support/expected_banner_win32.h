// The banner as the description has it drawn on a display of more than 16 bits per pixel:
// the 580 x 260 picture stretched over its whole box with HALFTONE, drawn here the same way
// into a box clipped as the window clips its own, to the part its client area shows.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace support {

// The banner stretched to `width` x `height` with HALFTONE over the part `shown` of the
// box (box coordinates), row by row from the top; black outside that part.
std::vector<COLORREF> HalftoneBanner(int width, int height, const RECT& shown);

// What of a banner box of `width` x `height` at `box` on the screen the window's client
// area shows, in box coordinates.
RECT ShownPart(HWND window, const RECT& box);

// How many pixels of `pixels` (a box of `width` x `height`, row by row from the top)
// differ from HalftoneBanner by more than 16 in a channel within `shown`; the first five
// are described in `report`.
int BannerDifferences(const std::vector<COLORREF>& pixels, int width, int height, const RECT& shown,
                      std::string& report);

}  // namespace support
