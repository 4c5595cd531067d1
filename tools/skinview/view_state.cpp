// Each look is a table of the operations that bring an item kind into it.
#include "view_state.h"

#include "skin/bitmap_btn.h"
#include "skin/bitmap_window.h"
#include "skin/gui_items.h"
#include "skin/slider_base.h"
#include "skin/slider_h_multi.h"
#include "skin/slider_track.h"
#include "skin/text_item.h"

namespace skinview {

namespace {

// These are the names ParseViewState accepts; Normal has a name but no operation in kOperations.
constexpr ViewStateName kNames[] = {
    {ViewState::Normal, "normal"},     {ViewState::Over, "over"},       {ViewState::Down, "down"},
    {ViewState::Disabled, "disabled"}, {ViewState::Checked, "checked"},
};

// A thumb on its own, or every thumb of a multi-thumb slider.
template <typename Apply> void ForEachThumb(CGUIItem& item, Apply apply) {
    // Both checks run, so an item is handled as a single thumb, as a thumb group, or as both.
    if (auto* thumb = dynamic_cast<CSliderBase*>(&item))
        apply(*thumb);
    if (auto* group = dynamic_cast<CSliderHMulti*>(&item))
        for (const auto& thumb : group->Thumbs())
            apply(*thumb);
}

void Over(CGUIItem& item) {
    if (auto* button = dynamic_cast<CBitmapBtn*>(&item))
        button->SetHighlighted(true);
    ForEachThumb(item, [](CSliderBase& thumb) { thumb.ShowHover(true); });
}

// A push button shows its pressed picture while it is checked.
void Down(CGUIItem& item) {
    // Check-box buttons are left to Checked; only push buttons get their pressed picture here.
    if (auto* button = dynamic_cast<CBitmapBtn*>(&item); button && !button->IsCheckBox())
        button->SetCheck(true);
    else if (auto* window = dynamic_cast<CBitmapWindow*>(&item))
        window->SetPressed(true);
}

void Disabled(CGUIItem& item) {
    // Each thumb gets both its own enabled flag and its window disabled, covering its picture and
    // its input.
    ForEachThumb(item, [](CSliderBase& thumb) {
        thumb.SetEnabled(false);
        thumb.EnableWindow(false);
    });
    if (auto* track = dynamic_cast<CSliderTrack*>(&item))
        track->SetDisabledLook(true);
    if (auto* text = dynamic_cast<CTextItem*>(&item))
        text->SetInactive(true);
    // Runs after the kind-specific steps, so any item that is a window is disabled as well.
    if (auto* window = dynamic_cast<plat::CWnd*>(&item))
        window->EnableWindow(false);
}

void Checked(CGUIItem& item) {
    if (auto* button = dynamic_cast<CBitmapBtn*>(&item); button && button->IsCheckBox())
        button->SetCheck(true);
    else if (auto* window = dynamic_cast<CBitmapWindow*>(&item))
        window->SetActive(true);
}

struct StateOperation {
    ViewState state;
    void (*apply)(CGUIItem&);
};

// Normal has no entry, so ApplyViewState leaves every item untouched for it.
constexpr StateOperation kOperations[] = {
    {ViewState::Over, &Over},
    {ViewState::Down, &Down},
    {ViewState::Disabled, &Disabled},
    {ViewState::Checked, &Checked},
};

} // namespace

std::span<const ViewStateName> ViewStateNames() {
    return kNames;
}

std::optional<ViewState> ParseViewState(std::string_view name) {
    for (const ViewStateName& entry : kNames)
        if (entry.name == name)
            return entry.state;
    return std::nullopt;
}

// Each operation whose state matches is applied to every item, in table order.
void ApplyViewState(const CGUIItems& items, ViewState state) {
    for (const StateOperation& operation : kOperations) {
        if (operation.state != state)
            continue;
        for (std::size_t i = 0; i < items.Size(); ++i)
            operation.apply(*items.At(i));
    }
}

} // namespace skinview
