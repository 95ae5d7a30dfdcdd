// Comparing executable file names as Windows treats them: Latin letters without
// regard to case, everything else byte for byte.
#pragma once

// Whether two GBK file names are the same name. Only single-byte A-Z fold to a-z; the
// trail byte of a double-byte character is part of that character and never folds,
// even where it equals a Latin letter. The absent text counts as empty.
bool SameProcessName(const char* a, const char* b);
