// Times the installation's payload check on files mapped as the installer's image is:
// what the check adds is its own pass over bytes that the write then reads again.
// One line per file: its size, the first pass (pages brought in) and the median of
// the later ones (pages resident, as they are for the write that follows).
//   checksum_driver.exe FILE...
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "install/payloads.h"
#include "support/installer_harness_win32.h"
#include "ui/handles_win32.h"

using support::NowMilliseconds;

// The arguments in UTF-16, as the system holds them (linked with -municode).
int wmain(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) {
    UniqueHandle file = OwnHandle(CreateFileW(argv[i], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    UniqueHandle mapping = file ? OwnHandle(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr)) : UniqueHandle{};
    const void* view = mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (view == nullptr) {
      std::fprintf(stderr, "cannot map %ls\n", argv[i]);
      return 1;
    }
    ByteSequence bytes{static_cast<const unsigned char*>(view), GetFileSize(file.get(), nullptr)};
    std::vector<double> passes;
    for (int pass = 0; pass < 10; ++pass) {
      double start = NowMilliseconds();
      if (Checksum(bytes) == 0) std::fprintf(stderr, "unexpected checksum\n");  // keeps the pass from being dropped
      passes.push_back(NowMilliseconds() - start);
    }
    std::sort(passes.begin() + 1, passes.end());
    double warm = passes[1 + (passes.size() - 1) / 2];
    std::printf("%ls bytes=%lu first_ms=%.2f warm_ms=%.3f warm_mib_s=%.0f\n", argv[i],
                static_cast<unsigned long>(bytes.length), passes[0], warm,
                static_cast<double>(bytes.length) / (1024.0 * 1024.0) / (warm / 1000.0));
    UnmapViewOfFile(view);
  }
  return 0;
}
