// The two payloads the installation writes, straight from the program's image.
#pragma once
#include <cstdint>

#include "ui/embedded.h"

extern "C" const std::uint32_t MainProgramImage[];
extern "C" const std::uint32_t HomePageSettings[];
