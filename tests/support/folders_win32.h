// Where things are, as the tests need to name them.
#pragma once
#include <string>

namespace support {

// The folder of the running program (bin/, where the test programs, the installer and
// the stand-in are built), with a trailing backslash.
std::string BinFolder();
// The system's temporary folder, with a trailing backslash.
std::string TempPath();
// The Windows folder, without a trailing backslash.
std::string WindowsFolder();
// A Unix path as Wine's Z: drive names it.
std::string WinePath(const std::string& unixPath);
// The Unix path of a path on Wine's Z: drive, in the same encoding; empty for another.
std::string UnixPath(const std::string& winePath);

}  // namespace support
