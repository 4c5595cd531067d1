// The profile display.
#include "tray/profile_osd.h"

#include "platform/gfx/text_layout.h"

bool CProfileOsd::Create(const OsdMetrics& metrics, const plat::Rect& monitor) {
    RegisterOsdClass(kClassName);
    plat::LogFont request;
    // As in a LOGFONT, a negative height asks for the character height rather than the cell
    // height.
    request.height = -metrics.textHeight;
    request.weight = plat::FW_BOLD;
    request.faceName = u"Arial";
    m_font = plat::Font::Create(request);
    // With opacity 255 only the key colour is transparent. The placement recomputes the strip from
    // the metrics each time the screen changes size.
    return CreateOsd(
        kClassName, monitor, [metrics](const plat::Rect& m) { return metrics.ProfileRect(m); }, 255);
}

void CProfileOsd::Show(std::u16string_view text) {
    // Longer text is cut, not rejected: 300 units leave the first 254.
    m_text = text.substr(0, kMaxText);
    RequestShow();
}

void CProfileOsd::PaintContent(plat::Painter& painter) {
    // The text is empty after the window hides and ClearContent runs, so only the keyed background
    // is drawn.
    if (m_text.empty()) {
        return;
    }
    painter.SelectFont(m_font);
    painter.SetTextColor(kTextColor);
    plat::Rect rect = GetClientRect();
    // DT_BOTTOM takes effect only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a
    // profile name literal.
    painter.DrawText(m_text, rect,
                     plat::DT_RIGHT | plat::DT_BOTTOM | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
}
