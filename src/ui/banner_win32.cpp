#include "ui/banner_win32.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {
// libjpeg's own error exit ends the process; this one jumps back to the decoder.
struct ErrorManager {
  // Must stay the first member: ExitOnError casts the jpeg_error_mgr pointer that libjpeg holds
  // back to the whole ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

void ExitOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }
void Silence(j_common_ptr) {}

struct Decompressor {
  jpeg_decompress_struct info = {};
  ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// A top-down DIB section of that size, its header in `picture`; false without one.
bool MakeBitmap(int width, int height, WORD bitsPerPixel, DecodedPicture& picture) {
  picture.info = {};
  BITMAPINFOHEADER& header = picture.info.bmiHeader;
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top-down: rows in the order libjpeg delivers them
  header.biPlanes = 1;
  header.biBitCount = bitsPerPixel;
  header.biCompression = BI_RGB;
  void* bits = nullptr;
  picture.bitmap.reset(CreateDIBSection(nullptr, &picture.info, DIB_RGB_COLORS, &bits, nullptr, 0));
  picture.bits = picture.bitmap ? bits : nullptr;
  return picture.bitmap != nullptr;
}

bool DisplayShowsMoreThan16Bits() {
  HDC screen = GetDC(nullptr);
  const int bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  return bitsPerPixel > 16;
}
}  // namespace

bool DecodeJpeg(ByteSequence jpeg, DecodedPicture& picture) {
  Decompressor d;
  ErrorManager errors;
  d.info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = ExitOnError;
  errors.base.output_message = Silence;
  jpeg_create_decompress(&d.info);
  if (setjmp(errors.escape)) {
    picture.bitmap.reset();
    return false;
  }
  jpeg_mem_src(&d.info, jpeg.bytes, static_cast<unsigned long>(jpeg.length));
  jpeg_read_header(&d.info, TRUE);
  // Windows wants blue first.
  d.info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&d.info);

  const int width = static_cast<int>(d.info.output_width);
  // 24 bits: the rows as libjpeg writes them.
  if (!MakeBitmap(width, static_cast<int>(d.info.output_height), 24, picture)) return false;

  const int stride = (width * 3 + 3) & ~3;
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = static_cast<unsigned char*>(picture.bits) + static_cast<size_t>(d.info.output_scanline) * stride;
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

bool StretchPicture(const DecodedPicture& source, int width, int height, const RECT& shown,
                    DecodedPicture& stretched) {
  // 32 bits: Wine stretches into 24 four times slower.
  if (!source.bitmap || !MakeBitmap(width, height, 32, stretched)) return false;
  UniqueDc memory(CreateCompatibleDC(nullptr));
  if (!memory) {
    stretched.bitmap.reset();
    return false;
  }
  SelectedObject selected(memory.get(), stretched.bitmap.get());
  // HALFTONE is worth its cost only where the display can show the difference.
  if (DisplayShowsMoreThan16Bits()) {
    SetStretchBltMode(memory.get(), HALFTONE);
    SetBrushOrgEx(memory.get(), 0, 0, nullptr);
  } else {
    SetStretchBltMode(memory.get(), COLORONCOLOR);
  }
  IntersectClipRect(memory.get(), shown.left, shown.top, shown.right, shown.bottom);
  const BITMAPINFOHEADER& header = source.info.bmiHeader;
  StretchDIBits(memory.get(), 0, 0, width, height, 0, 0, header.biWidth, -header.biHeight, source.bits, &source.info,
                DIB_RGB_COLORS, SRCCOPY);
  GdiFlush();  // the bits are read straight from memory from now on
  return true;
}

void PaintPicture(HDC dc, const RECT& area, const DecodedPicture& picture) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (!picture.bitmap) return;
  const BITMAPINFOHEADER& header = picture.info.bmiHeader;
  const DWORD height = static_cast<DWORD>(-header.biHeight);
  SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(header.biWidth), height, 0, 0, 0, height, picture.bits,
                    &picture.info, DIB_RGB_COLORS);
}
