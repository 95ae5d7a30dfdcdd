// Binds the real platform behind every seam the handlers use.
#pragma once

void BindPlatformSeams();
