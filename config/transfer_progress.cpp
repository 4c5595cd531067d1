// The transfer progress interface has no code of its own; this unit keeps the library
// non-empty while the configurator's classes are added.
#include "config/transfer_progress.h"
