// Comparing executable file names by one ASCII rule: the Latin letters A to Z match a
// to z, and every other byte matches only itself.
#pragma once

// Whether two GBK file names are the same name. Only single-byte A-Z fold to a-z; the
// trail byte of a double-byte character is part of that character and never folds,
// even where it equals a Latin letter. The absent text counts as empty.
bool SameProcessName(const char* a, const char* b);
