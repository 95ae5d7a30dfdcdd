// The browse button beside the base-directory box.
#pragma once

// Puts the folder picked in the system's picker into 编辑框2. Cancel, a closed picker
// or an item without a file-system path leave the box as it was, so that what the
// user typed or picked before is not thrown away.
void OnClick按钮4();
