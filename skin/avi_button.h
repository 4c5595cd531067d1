// CAVIButton: the button that plays a short clip (type 3), an animated GIF from skins/.
// A double click plays it once in a clip window made inside the button on the first play;
// until then the button shows its still picture, afterwards the clip window covers it.
// The sound's name is kept for the page; no sound is played.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/window/button.h"
#include "skin/gif_animation.h"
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
    // Where the clip is read from when it is first played.
    void SetVideoPath(std::string path) { m_videoPath = std::move(path); }
    const std::string& VideoPath() const { return m_videoPath; }
    void SetSoundFile(std::u16string file) { m_sound = std::move(file); }
    const std::u16string& SoundFile() const { return m_sound; }
    void SetStillBitmap(std::optional<plat::Bitmap> still);
    bool IsPlaying() const { return m_animation && m_animation->IsPlaying(); }
    // Null until the first play.
    const CGifAnimation* Animation() const { return m_animation.get(); }
    void Play();

    void DrawItem(plat::DRAWITEMSTRUCT& item) override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;

private:
    std::optional<plat::LRESULT> OnDoubleClick(plat::WPARAM, plat::LPARAM);

    std::u16string m_video;
    std::u16string m_sound;
    std::string m_videoPath;
    std::unique_ptr<CGifAnimation> m_animation;
    std::optional<plat::Bitmap> m_still;
};
