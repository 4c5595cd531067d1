// What a page asks of the main window that hosts it: the configuration and the device, its
// own items, the changes-pending state, the refresh of the other pages, warning popups and
// the window its own popups open over.
#pragma once

#include "config/model_code.h"
#include "config/page_routes.h"
#include "platform/core/messages.h"
#include "platform/window/control_defs.h"

#include <functional>
#include <string>

namespace plat {
class CWnd;
}
class CGUIItems;
class IGenDevice;
class IMouseConfig;
class IMouseProfile;

class IPageHost {
public:
    virtual ~IPageHost() = default;

    // The parent of the page's popups.
    virtual plat::CWnd& PopupParent() = 0;
    virtual IMouseConfig* Config() = 0;
    // The device object now in the holder; null without a mouse.
    virtual IGenDevice* CurrentDevice() = 0;
    // The page's item collection, loaded from its skin when the window opens.
    virtual CGUIItems& PageItems(PageSlot slot) = 0;
    virtual tModelCode ModelCode() const = 0;
    // With its trailing '/'.
    virtual const std::string& ProgramDirectory() const = 0;

    virtual void MarkModified() = 0;
    // True while changes wait to be applied (the apply button is enabled).
    virtual bool HasPendingChanges() const = 0;
    virtual void RefreshAll() = 0;
    virtual void RefreshProfilePages() = 0;
    // Shows a warning popup from a skin file; IDOK or IDCANCEL.
    virtual plat::INT_PTR ShowWarning(const std::u16string& skinFile) = 0;

    // The profile chosen in the profile page's list, which the other pages' profile menus
    // leave out; the active profile until that page says otherwise.
    virtual IMouseProfile* SelectedProfile() = 0;
    virtual void SetSelectedProfileSource(std::function<IMouseProfile*()> source) = 0;

protected:
    IPageHost() = default;
    IPageHost(const IPageHost&) = default;
    IPageHost& operator=(const IPageHost&) = default;
};
