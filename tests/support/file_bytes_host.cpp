/*
 * Reads a file whole through the standard library, in binary so that "\r\n" arrives unchanged.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace support {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<unreadable>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace support
