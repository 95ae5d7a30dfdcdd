// Watches the text heap take blocks back, so tests can tell that a handler released
// the texts handed to it. host_tests links with --wrap=TextHeapFree to route every
// release through here.
#pragma once

// How many times the block at this address has gone back to the text heap so far.
int TimesReleased(const void* block);
