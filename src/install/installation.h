// The installation: Next on the directory page switches to the install page and puts
// the product tree under the base directory, reporting each step in the log box.
#pragma once

void OnClick按钮6();
