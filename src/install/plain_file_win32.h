// Deleting a leftover that may not be what its name says.
#pragma once

// Deletes the entry at `path` only when it is a plain file that the path itself names,
// letter case included: no reparse point (a symbolic link, a junction), nor a name that
// leads to another file.
// Either is left as it is, and so is what it points to. True when deleted.
bool RemovePlainFile(const wchar_t* path);
