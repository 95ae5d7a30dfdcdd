/*
 * Finds the last backslash of a double-byte path, stepping over trail bytes that could equal one.
 */
#include "app/program_folder.h"

#include "ui/text.h"

std::size_t ProgramFolderLength(const char* path) {
  std::size_t last = 0;
  for (std::size_t i = 0; path[i] != '\0'; ++i) {
    if (path[i] == '\\') {
      last = i;
    } else if (IsLeadByte(static_cast<unsigned char>(path[i])) && path[i + 1] != '\0') {
      ++i;
    }
  }
  return last;
}
