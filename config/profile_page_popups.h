// The popups the profile page opens, each behind a replaceable runner so that tests answer
// them without a modal loop: the warning (with a detail after its heading or a replacement
// heading), the name entry and the preview. The defaults run the real popups.
#pragma once

#include "config/model_code.h"
#include "platform/core/messages.h"
#include "platform/window/control_defs.h"

#include <functional>
#include <string>

namespace plat {
class CWnd;
}
class IMouseConfig;
class IMouseProfile;

struct ProfileWarning {
    std::u16string skin;
    std::u16string detail;      // added after the heading's caption, as ": " and a name
    std::u16string replacement; // shown instead of the heading
};

struct ProfilePagePopups {
    // IDOK or IDCANCEL.
    using Warning = std::function<plat::INT_PTR(plat::CWnd& parent, const ProfileWarning& warning)>;
    // True on OK, with `name` holding what was typed.
    using NameEntry =
        std::function<bool(plat::CWnd& parent, const std::u16string& skin, std::u16string& name)>;
    using Preview = std::function<void(plat::CWnd& parent, IMouseProfile& profile, const IMouseConfig& config,
                                       tModelCode model)>;

    static plat::INT_PTR RunWarning(plat::CWnd& parent, const ProfileWarning& warning);
    static bool RunNameEntry(plat::CWnd& parent, const std::u16string& skin, std::u16string& name);
    static void RunPreview(plat::CWnd& parent, IMouseProfile& profile, const IMouseConfig& config,
                           tModelCode model);

    Warning warning{RunWarning};
    NameEntry nameEntry{RunNameEntry};
    Preview preview{RunPreview};
};
