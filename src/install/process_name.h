// Comparing executable file names by one ASCII rule: the Latin letters A to Z match a
// to z, and every other byte matches only itself.
#pragma once

// Whether two file names in UTF-8 are the same name. Only A-Z fold to a-z: every byte of
// a character beyond ASCII is 0x80 or more, so none of them is ever taken for a letter.
// The absent text counts as empty.
bool SameProcessName(const char* a, const char* b);
