// The one set of toolkit settings.
#include "skin/toolkit_settings.h"

ToolkitSettings& GlobalToolkitSettings() {
    static ToolkitSettings settings;
    return settings;
}
