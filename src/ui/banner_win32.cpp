/*
 * Decodes a JPEG held in memory into a 24-bit DIB section and later stretches that bitmap over an
 * area. DecodeJpeg fills the picture's header, bitmap and pixel pointer, and PaintStretched reads
 * the three together, so decoding comes first. A picture without a bitmap still paints, as plain
 * button face.
 */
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
}  // namespace

bool DecodeJpeg(ByteSequence jpeg, DecodedPicture& picture) {
  Decompressor d;
  ErrorManager errors;
  // jpeg_create_decompress clears the struct but keeps err, so the error manager goes in first.
  d.info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = ExitOnError;
  errors.base.output_message = Silence;
  jpeg_create_decompress(&d.info);
  // Gives 0 on the first pass; after an error longjmp arrives here with 1, and a half-filled
  // bitmap is dropped.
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
  const int height = static_cast<int>(d.info.output_height);
  BITMAPINFOHEADER& header = picture.info.bmiHeader;
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top-down, the order libjpeg delivers rows in
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  void* bits = nullptr;
  picture.bitmap.reset(CreateDIBSection(nullptr, &picture.info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!picture.bitmap) return false;
  picture.bits = bits;

  // DIB rows are padded to a multiple of four bytes: width 5 needs 15 and takes 16.
  const int stride = (width * 3 + 3) & ~3;
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = static_cast<unsigned char*>(bits) + static_cast<size_t>(d.info.output_scanline) * stride;
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

void PaintStretched(HDC dc, const RECT& area, const DecodedPicture& picture) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (!picture.bitmap) return;
  // HALFTONE is worth its cost only where the display can show the difference.
  if (GetDeviceCaps(dc, BITSPIXEL) > 16) {
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);
  }
  const BITMAPINFOHEADER& header = picture.info.bmiHeader;
  // biHeight is negative for top-down rows, so the minus gives a positive source height.
  StretchDIBits(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0, header.biWidth,
                -header.biHeight, picture.bits, &picture.info, DIB_RGB_COLORS, SRCCOPY);
}
