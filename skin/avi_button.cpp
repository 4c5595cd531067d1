// The clip button: still picture, then the clip window.
#include "skin/avi_button.h"

#include "platform/gfx/painter.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/resource_cache.h"

CAVIButton::CAVIButton() : CItemWindow(HoverTracking::Off) {}

bool CAVIButton::CreateButton(const plat::Rect& rect, plat::CWnd* parent) {
    // The button is owner-drawn, so DrawItem paints the still picture.
    return plat::CButton::Create(u"", plat::WS_VISIBLE | plat::BS_OWNERDRAW, rect, parent, 0);
}

void CAVIButton::SetStillBitmap(std::optional<plat::Bitmap> still) {
    m_still = std::move(still);
    Redraw();
}

void CAVIButton::Play() {
    if (!m_animation) {
        auto animation = std::make_unique<CGifAnimation>();
        // The clip window sits one pixel inside the border. If it cannot be made, nothing plays
        // and the next call tries again.
        if (!animation->CreateInside(*this, GetClientRect().Inflate(-1, -1)))
            return;
        m_animation = std::move(animation);
        Redraw();
    }
    // Each play reopens the clip from its path before playing it.
    m_animation->Open(m_videoPath);
    m_animation->Play();
}

std::optional<plat::LRESULT> CAVIButton::OnDoubleClick(plat::WPARAM, plat::LPARAM) {
    Play();
    // The double click is reported as handled and goes no further.
    return 0;
}

void CAVIButton::DrawItem(plat::DRAWITEMSTRUCT& item) {
    // Nothing is drawn without a still picture, or once the clip window exists over the button.
    if (!m_still || m_animation)
        return;
    const plat::Rect client = GetClientRect();
    // The still is centred and then shifted: a still 100 wide in a 60-wide button gives source x
    // (100 - 60) / 2 - 10 = 10.
    const int sx = (m_still->Width() - client.Width()) / 2 - kStillOffset.x;
    const int sy = (m_still->Height() - client.Height()) / 2 - kStillOffset.y;
    item.pDC->BitBlt(0, 0, client.Width(), client.Height(), *m_still, sx, sy, plat::SRCCOPY);
}

std::optional<plat::LRESULT> CAVIButton::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                   plat::LPARAM lParam) {
    static constexpr MessageHandler<CAVIButton> handlers[] = {
        {plat::WM_LBUTTONDBLCLK, &CAVIButton::OnDoubleClick},
    };
    return DispatchFromTable<CAVIButton>(*this, handlers, message, wParam, lParam);
}

std::unique_ptr<CGUIItem> CAVIButton::Create(const ItemDef& def, CItemBuildContext& context) {
    auto button = std::make_unique<CAVIButton>();
    plat::CWnd* parent = context.ParentFor(def);
    if (!button->CreateButton(def.rect, parent))
        return nullptr;
    if (const SkinElement* video = def.element->Child(u"VIDEO")) {
        // The clip's name is resolved to a path through the resource cache.
        button->SetVideoFile(std::u16string(skin::Trimmed(video->text)));
        button->SetVideoPath(
            context.Resources().GetResource(button->VideoFile(), ResourceKind::SkinPath2).path);
    }
    if (const SkinElement* sound = def.element->Child(u"SOUND"))
        button->SetSoundFile(std::u16string(skin::Trimmed(sound->text)));
    button->SetItemBase(def.id, GUI_AVIBUTTON, button->GetSafeHwnd(), parent);
    return button;
}
