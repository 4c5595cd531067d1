// The manage-macros page: the macro list, the operations on macros and the event list.
#include "config/manage_macros_page.h"

#include "config/assignment_references.h"
#include "config/corvantis_refresh_name_entry_popup.h"
#include "config/corvantis_refresh_num_entry_popup.h"
#include "config/corvantis_refresh_popup_box_macro_single_key_entry.h"
#include "config/corvantis_refresh_warning_dlg.h"
#include "config/macro_page_items.h"
#include "device/contract.h"
#include "device/i_gen_device.h"
#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/i_mouse_config.h"
#include "model/predefined_macro_list.h"
#include "platform/window/file_dialog.h"
#include "skin/bitmap_btn.h"
#include "skin/dropdown_list_item.h"
#include "skin/edit_item.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/list_messages.h"
#include "skin/list_panel_item.h"
#include "skin/macro_display_item.h"

#include <algorithm>
#include <array>

using namespace macro_items;

namespace {

constexpr char16_t kDuplicateSkin[] = u"DuplicateMacroWarningPopup.xml";
constexpr char16_t kConfirmDeleteSkin[] = u"ConfirmDeleteMacroPopup.xml";
constexpr char16_t kImportWarningSkin[] = u"ImportMacroWarningPopup.xml";
constexpr char16_t kExportWarningSkin[] = u"ExportMacroWarningPopup.xml";
constexpr char16_t kDefaultDelaySkin[] = u"DefaultDelayWarningPopup.xml";
constexpr char16_t kPathTooLongSkin[] = u"ImportPathLengthLimitReachedPopUp.xml";
constexpr char16_t kImportFailedSkin[] = u"MacroImportFailedPopup.xml";
constexpr char16_t kImportCaption[] = u"$Import";
constexpr char16_t kTooManyEventsSkin[] = u"MacroEventLimitPopup.xml";
constexpr char16_t kNameSkin[] = u"MacroNamePopup.xml";
constexpr char16_t kRenameSkin[] = u"MacroRenamePopup.xml";
constexpr char16_t kFileExtension[] = u"kvm";
// What the file dialogs start with: the extension alone, so a longer answer is a real choice.
constexpr char16_t kInitialFileName[] = u".kvm";
// The dialog's filter text: a description and a pattern separated by '|', with the list ended by
// "||".
constexpr char16_t kFileFilter[] = u"kvm Macro Files (*.kvm)|*.kvm||";
// Captions for the stop button: the first while previewing, the second in every other state.
constexpr char16_t kStopCaption[] = u"$Stop";
constexpr char16_t kStopRecordingCaption[] = u"$StopRecordingMacroEvents";

using State = CManageMacrosPage::State;

// Which page items each state leaves usable; the rest are disabled.
struct ItemStates {
    int itemId;
    // Indexed by static_cast<size_t>(State), so the State enumerators must keep this column order.
    std::array<bool, 4> enabled; // no macro, selected, preview, recording
};

// EnterState applies every row. In the preview state kStop is the only usable row. While
// recording, only kStop and the event list are usable. Items with no row keep whatever enabled
// state they had.
constexpr ItemStates kItemStates[] = {
    {kMacroList, {true, true, false, false}},
    {kBasicCommands, {false, true, false, false}},
    {kAdditionalCommands, {true, true, false, false}},
    {kAddBasicCommand, {false, true, false, false}},
    {kAddAdditionalCommand, {false, true, false, false}},
    {kCreate, {true, true, false, false}},
    {kImport, {true, true, false, false}},
    {kExport, {false, true, false, false}},
    {kSave, {false, true, false, false}},
    {kDelete, {false, true, false, false}},
    {kRename, {false, true, false, false}},
    {kFirstEvent, {false, true, false, false}},
    {kLastEvent, {false, true, false, false}},
    {kRecord, {true, true, false, false}},
    {kPreview, {false, true, false, false}},
    {kStop, {false, false, true, true}},
    {kIgnoreDelay, {true, true, false, false}},
    {kInsertDefaultDelay, {true, true, false, false}},
    {kInsertDelayField, {false, true, false, false}},
    {kInsertDelay, {false, true, false, false}},
    {kEventList, {false, true, false, true}},
};

// Only spaces, tabs, CR and LF are cut, at both ends. "  ab \n" gives "ab", and a text of only
// spaces gives an empty string, which OnCreate ignores.
std::u16string Trimmed(std::u16string_view text) {
    const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::u16string(text);
}

plat::INT_PTR RunWarning(plat::CWnd& parent, const std::u16string& skin, const std::u16string& detail,
                         const std::u16string& replacement) {
    CCorvantisRefreshWarningDlg popup(&parent, skin, detail);
    if (!replacement.empty())
        popup.SetReplacementText(replacement);
    return popup.DoModal();
}

bool RunNameEntry(plat::CWnd& parent, const std::u16string& skin, std::u16string& text) {
    CCorvantisRefreshNameEntryPopup popup(&parent, skin, text);
    return popup.DoModal() == plat::IDOK;
}

// Cancel gives an empty path. The callers treat any path no longer than kInitialFileName as no
// choice.
std::u16string RunFileDialog(plat::CWnd& parent, bool open, const std::u16string& folder) {
    plat::CFileDialog dialog(open, kFileExtension, kInitialFileName,
                             plat::OFN_HIDEREADONLY | plat::OFN_OVERWRITEPROMPT, kFileFilter, &parent);
    dialog.SetInitialFolder(folder);
    return dialog.DoModal() == plat::IDOK ? dialog.GetPathName() : std::u16string{};
}

// The macro editor's key entry; an empty field or cancel leaves the event as it is.
std::optional<CManageMacrosPage::KeyEntry> RunKeyEntry(plat::CWnd& parent, const MacroEvent&) {
    const MacroSingleKeyAnswer answer = RunMacroSingleKeyEntry(parent);
    // A scan code of zero means the field was left empty.
    if (!answer.confirmed || answer.key.scanCode == 0)
        return std::nullopt;
    return CManageMacrosPage::KeyEntry{answer.key.scanCode, answer.key.virtualKey,
                                       (answer.key.modifiers & kKeyModExtended) != 0};
}

} // namespace

// OnItemClick takes the first row whose id matches. Save and Export both lead to OnExport.
const CManageMacrosPage::ClickRoute CManageMacrosPage::kClicks[] = {
    {kCreate, &CManageMacrosPage::OnCreate},
    {kRename, &CManageMacrosPage::OnRename},
    {kDelete, &CManageMacrosPage::OnDelete},
    {kImport, &CManageMacrosPage::OnImport},
    {kExport, &CManageMacrosPage::OnExport},
    {kSave, &CManageMacrosPage::OnExport},
    {kRecord, &CManageMacrosPage::OnRecord},
    {kStop, &CManageMacrosPage::OnStop},
    {kPreview, &CManageMacrosPage::OnPreview},
    {kFirstEvent, &CManageMacrosPage::OnFirstEvent},
    {kLastEvent, &CManageMacrosPage::OnLastEvent},
    {kIgnoreDelay, &CManageMacrosPage::OnIgnoreDelay},
    {kInsertDefaultDelay, &CManageMacrosPage::OnInsertDefaultDelay},
    {kInsertDelay, &CManageMacrosPage::OnInsertDelay},
    {kAddBasicCommand, &CManageMacrosPage::OnAddBasicCommand},
    {kAddAdditionalCommand, &CManageMacrosPage::OnAddAdditionalCommand},
};

CManageMacrosPage::CManageMacrosPage(IPageHost& host)
    : m_host(host), m_runners{RunWarning, RunNameEntry, RunFileDialog, RunKeyEntry} {}

CManageMacrosPage::~CManageMacrosPage() = default;

// Before the page's skin is loaded the page works on no items: asking the host would load
// the skin from inside a refresh.
CGUIItems& CManageMacrosPage::Items() const {
    return m_items ? *m_items : m_noItems;
}

// Set-up.

void CManageMacrosPage::OnSkinLoaded() {
    // From here on Items() returns the loaded collection instead of the empty one.
    m_items = &m_host.PageItems(PageSlot::ManageMacros);
    // FindItems comes first so that SetUpDelayFields can reach m_events. Refresh then fills the
    // list and enters the first state.
    FindItems();
    SetUpDelayFields();
    Refresh();
}

void CManageMacrosPage::FindItems() {
    const CGUIItems& items = Items();
    m_macroList = items.Find<CDropdownListItem>(kMacroList, GUI_COMBO);
    m_record = items.Find<CBitmapBtn>(kRecord, GUI_BUTTON);
    m_stop = items.Find<CBitmapBtn>(kStop, GUI_BUTTON);
    m_events = items.Find<CMacroDisplayItem>(kEventList, GUI_MACRODISPLAY);
    m_preview = items.Find<CMacroDisplayItem>(kPreviewList, GUI_MACRODISPLAY);
    if (m_events)
        m_events->SetContextMenus(items.Find<CListPanelItem>(kKeyMenu, GUI_LISTPANEL),
                                  items.Find<CListPanelItem>(kDelayMenu, GUI_LISTPANEL),
                                  items.Find<CListPanelItem>(kMouseMenu, GUI_LISTPANEL));
}

void CManageMacrosPage::SetUpDelayFields() {
    SetChecked(kIgnoreDelay, false);
    SetChecked(kInsertDefaultDelay, false);
    // Both delay fields take numbers only. The default field starts at "50" and stays disabled
    // until the insert-default-delay box is checked.
    for (int id : {kDefaultDelayField, kInsertDelayField})
        if (CEditItem* field = Items().Find<CEditItem>(id, GUI_EDITCTRL))
            field->SetNumberMode(true);
    if (CEditItem* field = Items().Find<CEditItem>(kDefaultDelayField, GUI_EDITCTRL))
        field->SetWindowText(u"50");
    EnableItem(kDefaultDelayField, false);
    if (m_events) {
        m_events->SetIgnoreDelays(false);
        m_events->SetInsertDefaultDelay(false);
        m_events->SetDefaultDelay(kDefaultDelayMs);
    }
}

// The macro list and the page state.

void CManageMacrosPage::Refresh() {
    // While recording or previewing, a refresh leaves the list and the state alone, so a refresh
    // from elsewhere does not break them off.
    if (m_state == State::Recording || m_state == State::Preview)
        return;
    // A selection whose macro has left the configuration is dropped before anything uses the
    // pointer.
    if (!HasMacro(m_selected))
        m_selected = nullptr;
    FillMacroList();
    ShowEvents();
    EnterState(m_selected ? State::MacroSelected : State::NoMacro);
}

// Compares the pointer with each macro in the configuration without following it, so a stale
// pointer is never dereferenced.
bool CManageMacrosPage::HasMacro(const CMacro* macro) const {
    IMouseConfig* config = Config();
    if (!macro || !config)
        return false;
    for (int i = 0; i < config->GetMacroCount(); ++i)
        if (config->GetMacro(i) == macro)
            return true;
    return false;
}

CMacro* CManageMacrosPage::SelectedMacro() const {
    return HasMacro(m_selected) ? m_selected : nullptr;
}

void CManageMacrosPage::FillMacroList() {
    IMouseConfig* config = Config();
    if (!m_macroList)
        return;
    // Cleared even without a configuration, so the list is then left empty.
    m_macroList->Clear();
    if (!config)
        return;
    for (int i = 0; i < config->GetMacroCount(); ++i) {
        const CMacro* macro = config->GetMacro(i);
        m_macroList->AddEntry(macro->GetName());
        // Entries are added in configuration order, so list index i is macro i.
        if (macro == m_selected)
            m_macroList->Select(i);
    }
}

void CManageMacrosPage::SelectMacro(CMacro* macro) {
    // A macro the configuration does not hold selects nothing, and the page falls back to the
    // NoMacro state.
    m_selected = HasMacro(macro) ? macro : nullptr;
    FillMacroList();
    ShowEvents();
    EnterState(m_selected ? State::MacroSelected : State::NoMacro);
}

void CManageMacrosPage::ShowEvents() {
    if (!m_events)
        return;
    if (const CMacro* macro = SelectedMacro())
        m_events->LoadEvents(macro->GetEvents());
    else
        m_events->Clear();
}

void CManageMacrosPage::EnterState(State state) {
    m_state = state;
    const auto index = static_cast<size_t>(state);
    for (const ItemStates& row : kItemStates)
        EnableItem(row.itemId, row.enabled[index]);
    // The default delay field also needs its box checked, and is never usable while previewing or
    // recording.
    const bool fieldsUsable = state == State::NoMacro || state == State::MacroSelected;
    EnableItem(kDefaultDelayField, fieldsUsable && IsChecked(kInsertDefaultDelay));
    if (m_stop)
        m_stop->SetCaption(state == State::Preview ? kStopCaption : kStopRecordingCaption);
}

// Items.

void CManageMacrosPage::EnableItem(int itemId, bool enable) const {
    CGUIItem* item = Items().FindById(itemId);
    if (!item)
        return;
    // Drop-downs are given their disabled look as well as the window's own enable state.
    if (item->Type() == GUI_COMBO)
        static_cast<CDropdownListItem*>(item)->SetDisabled(!enable);
    if (plat::CWnd* window = plat::CWnd::FromHandle(item->Window()))
        window->EnableWindow(enable);
}

bool CManageMacrosPage::IsChecked(int itemId) const {
    const CBitmapBtn* box = Items().Find<CBitmapBtn>(itemId, GUI_BUTTON);
    return box && box->GetCheck();
}

void CManageMacrosPage::SetChecked(int itemId, bool checked) const {
    if (CBitmapBtn* box = Items().Find<CBitmapBtn>(itemId, GUI_BUTTON))
        box->SetCheck(checked);
}

uint32_t CManageMacrosPage::FieldNumber(int itemId) const {
    const CEditItem* field = Items().Find<CEditItem>(itemId, GUI_EDITCTRL);
    // A missing field gives 0, which every caller treats as no delay.
    return field ? CCorvantisRefreshNumEntryPopup::ValueOf(field->GetWindowText()) : 0;
}

plat::INT_PTR CManageMacrosPage::Warn(const std::u16string& skin, const std::u16string& detail,
                                      const std::u16string& replacement) {
    // Without a warning runner the answer is IDOK, so OnDelete then deletes without asking.
    return m_runners.warning ? m_runners.warning(m_host.PopupParent(), skin, detail, replacement)
                             : plat::IDOK;
}

std::u16string CManageMacrosPage::MacroFolder() const {
    // The program directory ends in '/', so "/opt/app/" gives "/opt/app/save/".
    return std::u16string(m_host.ProgramDirectory().begin(), m_host.ProgramDirectory().end()) + u"save/";
}

// Messages.

std::optional<plat::LRESULT> CManageMacrosPage::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                          plat::LPARAM lParam) {
    using Handler = std::optional<plat::LRESULT> (CManageMacrosPage::*)(plat::WPARAM, plat::LPARAM);
    static constexpr std::pair<plat::UINT, Handler> kHandlers[] = {
        {WM_DROPDOWN_SELECTED, &CManageMacrosPage::OnMacroChosen},
        {WM_LISTPANEL_CHOSEN, &CManageMacrosPage::OnCommandChosen},
        {WM_MACRO_EVENTS_CHANGED, &CManageMacrosPage::OnEventsChanged},
        {WM_MACRO_EDIT_KEY, &CManageMacrosPage::OnEditKey},
        {WM_MACRO_PREVIEW_FINISHED, &CManageMacrosPage::OnPreviewFinished},
        {plat::WM_COMMAND, &CManageMacrosPage::OnCommand},
    };
    // The first handler whose message number matches answers. Unmatched messages return nullopt
    // and go to the frame's default handling.
    for (const auto& [number, handler] : kHandlers)
        if (number == message)
            return (this->*handler)(wParam, lParam);
    return std::nullopt;
}

void CManageMacrosPage::OnItemClick(int itemId) {
    // While recording, every click except Stop is dropped.
    if (m_state == State::Recording && itemId != kStop)
        return;
    for (const ClickRoute& route : kClicks)
        if (route.itemId == itemId) {
            (this->*route.click)();
            return;
        }
}

std::optional<plat::LRESULT> CManageMacrosPage::OnMacroChosen(plat::WPARAM index, plat::LPARAM list) {
    // Only the macro list's own notice is taken, recognised by the window handle in lParam.
    // Notices from other drop-downs go on to the frame.
    if (!m_macroList || reinterpret_cast<plat::HWND>(list) != m_macroList->GetSafeHwnd())
        return std::nullopt;
    // Answered but ignored while recording or previewing, so the events on show are not swapped
    // underneath.
    if (m_state == State::Recording || m_state == State::Preview)
        return 0;
    IMouseConfig* config = Config();
    // SelectMacro checks the result against the configuration again.
    SelectMacro(config ? config->GetMacro(static_cast<int>(index)) : nullptr);
    return 0;
}

std::optional<plat::LRESULT> CManageMacrosPage::OnCommandChosen(plat::WPARAM index, plat::LPARAM itemId) {
    const int id = static_cast<int>(itemId);
    if (id != kBasicCommands && id != kAdditionalCommands)
        return std::nullopt;
    if (CListPanelItem* list = Items().Find<CListPanelItem>(id, GUI_LISTPANEL))
        list->Select(static_cast<int>(index));
    return 0;
}

std::optional<plat::LRESULT> CManageMacrosPage::OnEventsChanged(plat::WPARAM, plat::LPARAM itemId) {
    if (static_cast<int>(itemId) != kEventList)
        return std::nullopt;
    // List edits reach the macro only in the MacroSelected state. A recording is copied once, in
    // StopRecording.
    if (m_state == State::MacroSelected)
        CopyListIntoMacro();
    return 0;
}

std::optional<plat::LRESULT> CManageMacrosPage::OnEditKey(plat::WPARAM, plat::LPARAM itemId) {
    if (static_cast<int>(itemId) != kEventList)
        return std::nullopt;
    if (!m_events || !SelectedMacro() || !m_runners.editKey)
        return 0;
    const int row = m_events->SelectedRow();
    // Rows are mapped to event indices. A row with no event (index below zero) is left alone.
    const int index = m_events->EventIndexOfRow(row);
    if (index < 0)
        return 0;
    const MacroEvent old = m_events->Events()[static_cast<size_t>(index)];
    if (old.type != MET_KEY)
        return 0;
    const auto entry = m_runners.editKey(m_host.PopupParent(), old);
    // Cancel, an empty key, or the same scan code as the old event (the low 16 bits of its value)
    // changes nothing.
    if (!entry || entry->scanCode == 0 || entry->scanCode == (old.value & 0xFFFF))
        return 0;
    // The same press or release, of the new key.
    MacroEvent key{MET_KEY, (static_cast<int32_t>(entry->virtualKey) << 16) | entry->scanCode,
                   (old.state & 0xFF) | (entry->extended ? kMacroStateExtended : 0)};
    m_events->ReplaceEvent(row, key);
    return 0;
}

std::optional<plat::LRESULT> CManageMacrosPage::OnPreviewFinished(plat::WPARAM, plat::LPARAM) {
    // A finish notice that arrives after Stop has ended the preview does nothing.
    if (m_state == State::Preview)
        StopPreview();
    return 0;
}

std::optional<plat::LRESULT> CManageMacrosPage::OnCommand(plat::WPARAM wParam, plat::LPARAM) {
    // Only EN_CHANGE from the insert-delay field is handled. An empty field restores
    // kDefaultDelayMs; otherwise the list takes the field's number.
    if (plat::HIWORD(wParam) != plat::EN_CHANGE || plat::LOWORD(wParam) != kInsertDelayField)
        return std::nullopt;
    const CEditItem* field = Items().Find<CEditItem>(kInsertDelayField, GUI_EDITCTRL);
    if (m_events && field)
        m_events->SetDefaultDelay(field->GetWindowText().empty() ? kDefaultDelayMs
                                                                 : FieldNumber(kInsertDelayField));
    return 0;
}

// Operations on macros.

void CManageMacrosPage::OnCreate() {
    IMouseConfig* config = Config();
    // At kMaxMacros macros, Create does nothing and shows no warning.
    if (!config || config->GetMacroCount() >= kMaxMacros)
        return;
    std::u16string entered;
    if (!m_runners.name || !m_runners.name(m_host.PopupParent(), kNameSkin, entered))
        return;
    // Cut before the comparison, so two names never become one when stored.
    const std::u16string name = CMacro::LimitName(Trimmed(entered));
    if (name.empty())
        return;
    // A name already taken is refused, and the warning names the macro that holds it.
    if (const CMacro* existing = config->FindMacroByName(name)) {
        Warn(kDuplicateSkin, u": " + existing->GetName());
        return;
    }
    CMacro* macro = config->AddMacro(name);
    if (!macro)
        return;
    m_host.MarkModified();
    // The new macro becomes the selection, and its empty event list is shown.
    SelectMacro(macro);
}

void CManageMacrosPage::OnRename() {
    IMouseConfig* config = Config();
    CMacro* macro = SelectedMacro();
    if (!config || !macro)
        return;
    std::u16string entered;
    // The answer is cut with LimitName but not trimmed. An empty answer is ignored.
    if (!m_runners.name || !m_runners.name(m_host.PopupParent(), kRenameSkin, entered) || entered.empty())
        return;
    const std::u16string name = CMacro::LimitName(entered);
    // Any macro holding the name stops the rename. That includes the renamed macro itself, so
    // keeping the same name shows the duplicate warning.
    if (config->FindMacroByName(name)) {
        Warn(kDuplicateSkin, u": " + name);
        return;
    }
    // Buttons that name a macro keep pointing at it: by the new name while the mouse has not
    // given it an id, by the id once it has. Every profile, so no button loses its macro.
    for (int p = 0; p < config->GetProfileCount(); ++p) {
        IMouseProfile* profile = config->GetProfile(p);
        for (tMouseButton button : kAssignableButtons) {
            const AssignmentRecord record = config->GetButtonAssignment(button, profile);
            // Only assignments by name are rewritten. The lookup runs before SetName, so the
            // renamed macro is still found under its old name.
            if (record.kind != AT_MACRO_BY_NAME)
                continue;
            const CMacro* target = config->FindMacroByName(GetMacroName(record));
            if (!target)
                continue;
            // Other macros get their own name back, now together with their id.
            const std::u16string targetName = target == macro ? name : target->GetName();
            config->SetButtonAssignment(button, RetargetMacroAssignment(record, target->GetId(), targetName),
                                        profile);
        }
    }
    // Renamed only after the loop, because the lookups above need the old name.
    macro->SetName(name);
    FillMacroList();
    m_host.MarkModified();
    EnterState(State::MacroSelected);
    m_host.RefreshAll();
}

void CManageMacrosPage::OnDelete() {
    IMouseConfig* config = Config();
    CMacro* macro = SelectedMacro();
    if (!config || !macro)
        return;
    if (Warn(kConfirmDeleteSkin, u": " + macro->GetName()) != plat::IDOK)
        return;
    // References are reset while the macro still exists, so its id and name can still be read. The
    // selection then moves to the first remaining macro, or to none.
    m_host.MarkModified();
    ResetMacroReferences(*config, macro->GetId(), macro->GetName());
    config->RemoveMacro(macro);
    m_selected = config->GetMacroCount() > 0 ? config->GetMacro(0) : nullptr;
    SelectMacro(m_selected);
    m_host.RefreshAll();
}

void CManageMacrosPage::OnImport() {
    IMouseConfig* config = Config();
    IGenDevice* device = m_host.CurrentDevice();
    if (!config || !device)
        return;
    // Import is refused while changes are pending. The warning's heading shows the Import caption.
    if (m_host.IsModified()) {
        Warn(kImportWarningSkin, {}, kImportCaption);
        return;
    }
    const std::u16string path =
        m_runners.file ? m_runners.file(m_host.PopupParent(), true, MacroFolder()) : std::u16string{};
    // std::size counts the terminator, hence the -1. With ".kvm" that is 4 characters, so a path
    // of 4 or fewer, including empty, is no choice.
    if (path.size() <= std::size(kInitialFileName) - 1)
        return;
    if (path.size() > kMaxImportPath) {
        Warn(kPathTooLongSkin);
        return;
    }
    // A file the service cannot read adds nothing; the user is told rather than left guessing.
    if (!device->ImportMacro(path, config)) {
        Warn(kImportFailedSkin);
        return;
    }
    FillMacroList();
    m_host.RefreshAll();
}

void CManageMacrosPage::OnExport() {
    CMacro* macro = SelectedMacro();
    IGenDevice* device = m_host.CurrentDevice();
    if (!macro || !device)
        return;
    // Export needs the macro on the device and no pending changes, because the device writes the
    // file.
    if (!device->HasMacroOnDevice(macro) || m_host.IsModified()) {
        Warn(kExportWarningSkin, u": " + macro->GetName());
        return;
    }
    const std::u16string path =
        m_runners.file ? m_runners.file(m_host.PopupParent(), false, MacroFolder()) : std::u16string{};
    if (path.size() > std::size(kInitialFileName) - 1)
        device->ExportMacro(path, macro);
}

// Recording and preview.

void CManageMacrosPage::OnRecord() {
    // With no macro selected, Record starts Create instead, since a recording needs a macro to be
    // copied into.
    if (!SelectedMacro()) {
        OnCreate();
        return;
    }
    if (!m_events)
        return;
    // When insert-default-delay is checked, its field must hold a number above zero, or recording
    // does not start.
    if (IsChecked(kInsertDefaultDelay)) {
        const uint32_t delay = FieldNumber(kDefaultDelayField);
        if (delay == 0) {
            Warn(kDefaultDelaySkin);
            return;
        }
        m_events->SetDefaultDelay(delay);
    }
    m_events->Clear();
    // Stop is the only click let through while recording, and its window is given to the list as
    // the capture exception.
    m_events->ToggleRecording();
    m_events->SetCaptureException(m_stop ? m_stop->GetSafeHwnd() : nullptr);
    EnterState(State::Recording);
    m_events->SetFocus();
    // The button blinks until StopRecording stops it.
    if (m_record)
        m_record->StartBlinking(kBlinkMs, BlinkImage::Down);
}

// Stop serves both preview and recording; in any other state it does nothing.
void CManageMacrosPage::OnStop() {
    if (m_state == State::Preview)
        StopPreview();
    else if (m_state == State::Recording)
        StopRecording();
}

void CManageMacrosPage::StopRecording() {
    // ToggleRecording flips the mode, so it is called only while the list still records.
    if (m_events && m_events->IsRecording())
        m_events->ToggleRecording();
    if (m_events)
        m_events->SetCaptureException(nullptr);
    if (m_record)
        m_record->StopBlinking();
    EnterState(State::MacroSelected);
    // The whole recording reaches the macro once, here.
    CopyListIntoMacro();
}

void CManageMacrosPage::OnPreview() {
    const CMacro* macro = SelectedMacro();
    if (!macro || !m_preview)
        return;
    // The state changes before playback, so every item except Stop is disabled.
    // WM_MACRO_PREVIEW_FINISHED or Stop ends it.
    EnterState(State::Preview);
    m_preview->StartPreview(macro->GetEvents());
}

void CManageMacrosPage::StopPreview() {
    if (m_preview)
        m_preview->StopPreview();
    // The macro may have been removed in the meantime.
    EnterState(SelectedMacro() ? State::MacroSelected : State::NoMacro);
}

void CManageMacrosPage::OnFirstEvent() {
    if (m_events)
        m_events->SelectFirstRow();
}

void CManageMacrosPage::OnLastEvent() {
    if (m_events)
        m_events->SelectLastRow();
}

// Delays and commands.

void CManageMacrosPage::OnIgnoreDelay() {
    // The two boxes exclude each other: checking one unchecks the other, while unchecking one
    // leaves the other as it is.
    if (IsChecked(kIgnoreDelay))
        SetChecked(kInsertDefaultDelay, false);
    DelayBoxesChanged();
}

void CManageMacrosPage::OnInsertDefaultDelay() {
    if (IsChecked(kInsertDefaultDelay))
        SetChecked(kIgnoreDelay, false);
    DelayBoxesChanged();
}

void CManageMacrosPage::DelayBoxesChanged() {
    EnableItem(kDefaultDelayField, IsChecked(kInsertDefaultDelay));
    if (m_events) {
        m_events->SetIgnoreDelays(IsChecked(kIgnoreDelay));
        m_events->SetInsertDefaultDelay(IsChecked(kInsertDefaultDelay));
    }
}

void CManageMacrosPage::OnInsertDelay() {
    const uint32_t delay = FieldNumber(kInsertDelayField);
    // A zero or missing field inserts nothing.
    if (delay == 0 || !m_events)
        return;
    const int at = m_events->EventIndexOfRow(m_events->SelectedRow());
    if (at < 0)
        return;
    // Inserted after the selected event, and nothing is inserted without a selection. Values above
    // INT32_MAX are clamped: 3000000000 becomes 2147483647.
    InsertEvents(at + 1,
                 {MacroEvent{MET_DELAY, static_cast<int32_t>(std::min<uint32_t>(delay, INT32_MAX)), 0}});
}

void CManageMacrosPage::OnAddBasicCommand() {
    InsertCommand(kBasicCommands);
}

void CManageMacrosPage::OnAddAdditionalCommand() {
    InsertCommand(kAdditionalCommands);
}

void CManageMacrosPage::InsertCommand(int listId) {
    const CListPanelItem* list = Items().Find<CListPanelItem>(listId, GUI_LISTPANEL);
    if (!list || !SelectedMacro())
        return;
    const CPredefinedMacroList& commands = CPredefinedMacroList::Instance();
    const int code = commands.CodeOf(list->SelectedText());
    // Text that names no known command gives a negative code.
    if (code < 0)
        return;
    const int selected = m_events ? m_events->EventIndexOfRow(m_events->SelectedRow()) : -1;
    // Inserted after the selected event, or at the start when none is selected.
    InsertEvents(selected < 0 ? 0 : selected + 1, commands.EventsOf(code));
}

bool CManageMacrosPage::FitsTheMouse(size_t eventCount) {
    if (eventCount <= kMaxMacroEvents)
        return true;
    // The warning names the selected macro, or shows nothing after ": " when none is selected.
    Warn(kTooManyEventsSkin, u": " + (m_selected ? m_selected->GetName() : std::u16string{}));
    return false;
}

void CManageMacrosPage::InsertEvents(int first, const std::vector<MacroEvent>& events) {
    CMacro* macro = SelectedMacro();
    // The limit is checked against the total after insertion: 10 stored events plus 3 new ones are
    // checked as 13.
    if (!macro || events.empty() || !FitsTheMouse(macro->GetEvents().size() + events.size()))
        return;
    std::vector<MacroEvent>& stored = macro->Events();
    // `first` is clamped into [0, size]. The last inserted event gets selected: 3 events inserted
    // at 2 select event 4.
    const auto at = std::min(static_cast<size_t>(std::max(first, 0)), stored.size());
    stored.insert(stored.begin() + static_cast<std::ptrdiff_t>(at), events.begin(), events.end());
    ShowEvents();
    SelectRowOfEvent(at + events.size() - 1);
    m_host.MarkModified();
}

void CManageMacrosPage::SelectRowOfEvent(size_t eventIndex) {
    if (!m_events)
        return;
    // Rows and events need not match one to one, so the row is found by its event index.
    for (int row = 0; row < m_events->GetItemCount(); ++row)
        if (m_events->EventIndexOfRow(row) == static_cast<int>(eventIndex)) {
            m_events->SelectItem(row);
            m_events->EnsureVisible(row, false);
            return;
        }
}

void CManageMacrosPage::CopyListIntoMacro() {
    CMacro* macro = SelectedMacro();
    if (!macro || !m_events)
        return;
    // A list over the limit is discarded: ShowEvents reloads the macro's stored events.
    if (!FitsTheMouse(m_events->Events().size())) {
        ShowEvents();
        return;
    }
    // An unchanged list does not mark the window modified.
    if (macro->GetEvents() == m_events->Events())
        return;
    macro->SetEvents(m_events->Events());
    m_host.MarkModified();
}
