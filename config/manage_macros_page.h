// CManageMacrosPage: the manage-macros page of the main window. It lists the configuration's
// macros, shows the chosen macro's events in the editable event list, and creates, renames,
// deletes, imports, exports, records, previews and edits macros. Every popup it opens goes
// through a runner, so headless tests answer them without a modal loop.
#pragma once

#include "config/i_page.h"
#include "config/i_page_host.h"
#include "model/model_types.h"
#include "skin/gui_items.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CBitmapBtn;
class CDropdownListItem;
class CEditItem;
class CGUIItems;
class CListPanelItem;
class CMacro;
class CMacroDisplayItem;
class IMouseConfig;

class CManageMacrosPage final : public IPage {
public:
    enum class State { NoMacro = 0, MacroSelected = 1, Preview = 2, Recording = 3 };

    // The key the single-key popup answers for a key event.
    struct KeyEntry {
        uint16_t scanCode{0};
        uint16_t virtualKey{0};
        bool extended{false};
    };

    struct Runners {
        // A warning popup from a skin file, its heading followed by `detail` or, when
        // `replacement` is not empty, showing that text instead; IDOK or IDCANCEL.
        std::function<plat::INT_PTR(plat::CWnd& parent, const std::u16string& skin,
                                    const std::u16string& detail, const std::u16string& replacement)>
            warning;
        // The name entry popup; true on OK, with the entered text in `text`.
        std::function<bool(plat::CWnd& parent, const std::u16string& skin, std::u16string& text)> name;
        // The open (true) or save (false) dialog for macro files in `folder`; the chosen path,
        // or empty when the user cancelled.
        std::function<std::u16string(plat::CWnd& parent, bool open, const std::u16string& folder)> file;
        // The single-key popup prefilled with `current`; nullopt when cancelled or when no popup
        // is connected.
        std::function<std::optional<KeyEntry>(plat::CWnd& parent, const MacroEvent& current)> editKey;
    };

    static constexpr int kMaxMacros = 65536;
    // The longest full path the device service takes for a macro file.
    static constexpr size_t kMaxImportPath = 256;
    static constexpr uint32_t kDefaultDelayMs = 50;
    static constexpr plat::UINT kBlinkMs = 500;

    explicit CManageMacrosPage(IPageHost& host);
    ~CManageMacrosPage() override;

    void SetRunners(Runners runners) { m_runners = std::move(runners); }
    Runners& GetRunners() { return m_runners; }

    // IPage.
    void OnSkinLoaded() override;
    void Refresh() override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnItemClick(int itemId) override;
    bool HoldsFrame() const override { return m_state == State::Recording; }

    State GetState() const { return m_state; }
    CMacro* SelectedMacro() const;

private:
    using Click = void (CManageMacrosPage::*)();
    struct ClickRoute {
        int itemId;
        Click click;
    };

    IMouseConfig* Config() const { return m_host.Config(); }
    CGUIItems& Items() const;
    void FindItems();
    void SetUpDelayFields();

    void FillMacroList();
    void SelectMacro(CMacro* macro);
    void ShowEvents();
    void EnterState(State state);
    void EnableItem(int itemId, bool enable) const;
    bool IsChecked(int itemId) const;
    void SetChecked(int itemId, bool checked) const;
    uint32_t FieldNumber(int itemId) const;
    bool HasMacro(const CMacro* macro) const;
    plat::INT_PTR Warn(const std::u16string& skin, const std::u16string& detail = {},
                       const std::u16string& replacement = {});
    std::u16string MacroFolder() const;

    void OnCreate();
    void OnRename();
    void OnDelete();
    void OnImport();
    void OnExport();
    void OnRecord();
    void OnStop();
    void OnPreview();
    void OnFirstEvent();
    void OnLastEvent();
    void OnIgnoreDelay();
    void OnInsertDefaultDelay();
    void OnInsertDelay();
    void OnAddBasicCommand();
    void OnAddAdditionalCommand();
    void InsertCommand(int listId);

    std::optional<plat::LRESULT> OnMacroChosen(plat::WPARAM index, plat::LPARAM list);
    std::optional<plat::LRESULT> OnCommandChosen(plat::WPARAM index, plat::LPARAM itemId);
    std::optional<plat::LRESULT> OnEventsChanged(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnEditKey(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnPreviewFinished(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnCommand(plat::WPARAM wParam, plat::LPARAM lParam);

    void StopRecording();
    void StopPreview();
    void CopyListIntoMacro();
    // The mouse stores a macro of at most kMaxMacroEvents events; a longer one is refused with
    // a popup before anything changes, rather than failing later when it is written.
    bool FitsTheMouse(size_t eventCount);
    // Puts `events` into the selected macro from event index `first` on and shows them with
    // the last of them selected.
    void InsertEvents(int first, const std::vector<MacroEvent>& events);
    void SelectRowOfEvent(size_t eventIndex);
    void DelayBoxesChanged();

    static const ClickRoute kClicks[];

    IPageHost& m_host;
    CGUIItems* m_items{nullptr};
    mutable CGUIItems m_noItems;
    Runners m_runners;
    CDropdownListItem* m_macroList{nullptr};
    CMacroDisplayItem* m_events{nullptr};
    CMacroDisplayItem* m_preview{nullptr};
    CBitmapBtn* m_record{nullptr};
    CBitmapBtn* m_stop{nullptr};
    CMacro* m_selected{nullptr};
    State m_state{State::NoMacro};
};
