// The real popups behind the profile page's runners.
#include "config/profile_page_popups.h"

#include "config/corvantis_refresh_name_entry_popup.h"
#include "config/corvantis_refresh_preview_popup.h"
#include "config/corvantis_refresh_warning_dlg.h"
#include "platform/window/dialog_results.h"

plat::INT_PTR ProfilePagePopups::RunWarning(plat::CWnd& parent, const ProfileWarning& warning) {
    CCorvantisRefreshWarningDlg popup(&parent, warning.skin, warning.detail);
    // An empty replacement leaves the popup's own heading in place.
    if (!warning.replacement.empty())
        popup.SetReplacementText(warning.replacement);
    return popup.DoModal();
}

bool ProfilePagePopups::RunNameEntry(plat::CWnd& parent, const std::u16string& skin, std::u16string& name) {
    CCorvantisRefreshNameEntryPopup popup(&parent, skin, name);
    // Any result other than IDOK counts as false, cancelling included. The popup is given `name`
    // to edit.
    return popup.DoModal() == plat::IDOK;
}

void ProfilePagePopups::RunPreview(plat::CWnd& parent, IMouseProfile& profile, const IMouseConfig& config,
                                   tModelCode model) {
    CCorvantisRefreshPreviewPopup popup(&parent, profile, config, model);
    // The preview's result is ignored; the popup only shows the profile.
    popup.DoModal();
}
