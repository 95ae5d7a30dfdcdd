// The browse button beside the base-directory box.
#pragma once

void OnClick按钮4();
