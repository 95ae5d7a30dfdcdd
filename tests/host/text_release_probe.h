// Watches the text heap take blocks back, so tests can tell that a handler released
// the texts handed to it. Every host test runs with this probe bound as the text heap,
// in front of the host's own.
#pragma once

// How many times the block at this address has gone back to the text heap so far.
int TimesReleased(const void* block);
