// The names of the temporary files that a replace writes beside its target: "~in", four
// lower-case hexadecimal digits and ".tmp". An 8.3 name, so a temporary's path is its
// folder's plus 12 units, whatever the target's name; GetTempFileName's names have the
// same shape.
#pragma once
#include <cstddef>

// The names as a search pattern: its wildcards are looser than the names themselves.
inline constexpr char kTemporaryPattern[] = "~in????.tmp";
inline constexpr std::size_t kTemporaryNameLength = sizeof kTemporaryPattern - 1;

using TemporaryName = char[kTemporaryNameLength + 1];

// The name of temporary `number`; only its low 16 bits count.
void MakeTemporaryName(unsigned number, TemporaryName& name);

// Whether `name` is one that MakeTemporaryName makes, in any unit type (bytes or
// UTF-16 as the system lists a folder): the rule is ASCII, and case counts.
template <typename Unit>
bool IsTemporaryName(const Unit* name) {
  for (std::size_t i = 0; i < kTemporaryNameLength; ++i) {
    const Unit c = name[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (kTemporaryPattern[i] == '?' ? !hex : c != static_cast<Unit>(kTemporaryPattern[i])) return false;
  }
  return name[kTemporaryNameLength] == 0;
}
