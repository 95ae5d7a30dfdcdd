// The installation: Next on the directory page switches to the install page and puts
// the product tree under the base directory, reporting each step in the log box.
#pragma once

#include "install/payloads.h"

void OnClick按钮6();
// What the handler runs with the embedded payloads; a payload whose bytes fail their
// checksum is never written.
void InstallPayloads(const Payload& mainProgram, const Payload& homePageSettings);
