// The looks kavox-skinview can put a whole panel into, so that one skin can be checked in
// each: every button, check box, thumb, text and bitmap window is set to that look through
// the same operations a page uses on them.
#pragma once

#include <optional>
#include <span>
#include <string_view>

class CGUIItems;

namespace skinview {

enum class ViewState { Normal, Over, Down, Disabled, Checked };

struct ViewStateName {
    ViewState state;
    std::string_view name;
};

std::span<const ViewStateName> ViewStateNames();
std::optional<ViewState> ParseViewState(std::string_view name);

// Puts every item of `items` into `state`; Normal leaves the panel as it loaded.
void ApplyViewState(const CGUIItems& items, ViewState state);

} // namespace skinview
