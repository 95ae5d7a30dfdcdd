#include "wizard/directory_choice.h"

// The folder picker arrives with its own change.
void OnClick按钮4() {}
