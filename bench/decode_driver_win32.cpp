// Times the decoder on a compressed record file mapped as the installer's image is: the
// pieces of one installation's main program, each taken and dropped, with the CRC-32 of
// the decoded bytes checked at the end. One line: the decoded size, the first pass (pages
// brought in) and the median of the later ones, and the throughput of the latter.
//   decode_driver.exe RECORD CHECKSUM
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "install/decoded_content.h"
#include "support/installer_harness_win32.h"
#include "ui/handles_win32.h"

using support::NowMilliseconds;

// The arguments in UTF-16, as the system holds them (linked with -municode).
int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: decode_driver RECORD CHECKSUM\n");
    return 2;
  }
  UniqueHandle file = OwnHandle(CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  UniqueHandle mapping = file ? OwnHandle(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr)) : UniqueHandle{};
  const auto* view = mapping ? static_cast<const unsigned char*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0)) : nullptr;
  if (view == nullptr) {
    std::fprintf(stderr, "cannot map %ls\n", argv[1]);
    return 1;
  }
  // The record's words: the form, the original length, the stored length; then the bytes.
  const auto* words = reinterpret_cast<const std::uint32_t*>(view);
  const ByteSequence stored{view + 12, words[2]};
  const auto checksum = static_cast<std::uint32_t>(std::wcstoul(argv[2], nullptr, 0));

  std::vector<double> passes;
  for (int pass = 0; pass < 6; ++pass) {
    double start = NowMilliseconds();
    DecodedContent content{stored, words[1], checksum};
    ByteSequence piece{nullptr, 0};
    FileError error = kFileDone;
    while ((error = content.Next(piece)) == kFileDone && piece.length != 0) {
    }
    passes.push_back(NowMilliseconds() - start);
    if (error != kFileDone) {
      std::fprintf(stderr, "the record does not decode to its checksum (error %lu)\n", static_cast<unsigned long>(error));
      return 1;
    }
  }
  std::sort(passes.begin() + 1, passes.end());
  double warm = passes[1 + (passes.size() - 1) / 2];
  std::printf("decoded=%lu first_ms=%.1f warm_ms=%.1f warm_mb_s=%.1f\n", static_cast<unsigned long>(words[1]), passes[0],
              warm, words[1] / 1e6 / (warm / 1000.0));
  UnmapViewOfFile(view);
  return 0;
}
