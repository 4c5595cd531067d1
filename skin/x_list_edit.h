// CXListEdit: the field that edits one cell of a list in place. Enter and losing the focus
// keep what was typed; Escape throws it away. Either way the field reports once to the list,
// which then destroys it.
#pragma once

#include "platform/window/edit.h"

#include <functional>
#include <string>

class CXListEdit : public plat::CEdit {
public:
    enum class End { Commit, Cancel };
    using Finished = std::function<void(End, const std::u16string&)>;

    struct Colors {
        plat::COLORREF text{0};
        plat::COLORREF back{0};
        plat::COLORREF selectedText{0};
        plat::COLORREF selectedBack{0};
    };

    CXListEdit(Colors colors, bool border, Finished finished);

    // `extraStyle` adds edit styles, such as ES_NUMBER for a field of digits.
    bool CreateEditor(const plat::Rect& rect, plat::CWnd* parent, std::u16string_view text,
                      plat::DWORD extraStyle = 0);
    const Colors& GetColors() const { return m_colors; }
    bool Ended() const { return m_ended; }
    // Reports once; later ends are ignored.
    void Finish(End end);

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    Colors m_colors;
    bool m_border;
    Finished m_finished;
    bool m_ended{false};
};
