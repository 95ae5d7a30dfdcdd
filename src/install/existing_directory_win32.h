// An existing directory looked at on the system, for FileSystem::CheckExistingDirectory.
#pragma once

#include "install/file_system.h"

FileError CheckExistingDirectoryOnDisk(const wchar_t* path);
