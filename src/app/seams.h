// Binds the real platform behind every seam: the text heap and the fatal report, and
// where the platform has them, the file system, the folder picker and the processes.
#pragma once

void BindPlatformSeams();
