// CProgressPopupDlg: the panel of a progress popup, run modally on the popup's own thread.
// It observes its owner's channels from creation to destruction and shows what they
// report: the percent on the progress item, the text and the channel's caption on the
// progress item's status line and heading. Reports on a channel it does not watch, or
// for an item the skin lacks, change nothing. Only its owner closes it; Enter and Escape
// do not, since a transfer cannot be cancelled from here.
#pragma once

#include "config/progress_channel_list.h"
#include "skin/popup_box.h"

#include <optional>
#include <string>

class CBitmapBtn;
class CProgressPanelItem;
class CTextItem;

class CProgressPopupDlg : public CPopupBox {
public:
    // The identifiers of the items the popup drives.
    struct ItemNumbers {
        int progress{0};
        int text{0};
        int button{0};
    };

    CProgressPopupDlg(std::u16string skinFile, plat::UINT templateId, ItemNumbers items,
                      ProgressChannelList& channels, plat::CWnd* parent);

    // Null where the skin has no item of that number and type.
    CProgressPanelItem* ProgressItem() const { return m_progress; }
    CTextItem* TextItem() const { return m_text; }
    CBitmapBtn* ButtonItem() const { return m_button; }

    // The owner's close request: the next WM_CLOSE ends the panel.
    void AllowClose() { m_closeAllowed = true; }
    // True once the window was destroyed and the thread's quit request posted.
    bool QuitPosted() const { return m_quitPosted; }

    void InitItems() override;
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    using Handler = void (CProgressPopupDlg::*)(plat::WPARAM, plat::LPARAM);
    struct Route {
        plat::UINT message;
        Handler handler;
        bool passOn; // the panel base handles the message too
    };
    static const Route kRoutes[];

    void OnPercent(plat::WPARAM channel, plat::LPARAM percent);
    void OnText(plat::WPARAM channel, plat::LPARAM text);
    void OnDestroyPopup(plat::WPARAM, plat::LPARAM);
    bool Watches(plat::WPARAM channel) const;

    ItemNumbers m_numbers;
    ProgressChannelList& m_channels;
    CProgressPanelItem* m_progress{nullptr};
    CTextItem* m_text{nullptr};
    CBitmapBtn* m_button{nullptr};
    bool m_closeAllowed{false};
    bool m_quitPosted{false};
};
