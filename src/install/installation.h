// The installation: Next on the directory page.
#pragma once

void OnClick按钮6();
