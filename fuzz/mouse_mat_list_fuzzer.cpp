// Any bytes read as the mouse-mat list give known types only, or an empty list.
#include "skin/mouse_mat_list.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    CMouseMatList list;
    const bool read = list.LoadBytes({data, size});
    if (!read && !list.Mats().empty())
        std::abort();
    for (const auto& [type, mat] : list.Mats())
        if (type < 1 || type > 5 || mat.type != type || mat.colour < -1 || mat.colour > 1 ||
            mat.material < -1 || mat.material > 1)
            std::abort();
    return 0;
}
