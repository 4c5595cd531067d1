// CAVIButton: the button that would play a short clip (type 3). This platform plays no
// video, so the button keeps the names of its clip and sound for the page and shows its
// still picture; a double click, which would start the clip, changes nothing.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/window/button.h"
#include "skin/item_window.h"

#include <memory>
#include <optional>
#include <string>

struct ItemDef;
class CItemBuildContext;

class CAVIButton : public CItemWindow<plat::CButton> {
public:
    // The still picture is taken this far left of and above its centred position.
    static constexpr plat::Point kStillOffset{10, 5};

    CAVIButton();

    bool CreateButton(const plat::Rect& rect, plat::CWnd* parent);

    void SetVideoFile(std::u16string file) { m_video = std::move(file); }
    const std::u16string& VideoFile() const { return m_video; }
    void SetSoundFile(std::u16string file) { m_sound = std::move(file); }
    const std::u16string& SoundFile() const { return m_sound; }
    void SetStillBitmap(std::optional<plat::Bitmap> still);
    bool IsPlaying() const { return false; }

    void DrawItem(plat::DRAWITEMSTRUCT& item) override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;

private:
    std::optional<plat::LRESULT> OnDoubleClick(plat::WPARAM, plat::LPARAM) { return 0; }

    std::u16string m_video;
    std::u16string m_sound;
    std::optional<plat::Bitmap> m_still;
};
