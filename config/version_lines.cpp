// Filling the version lines.
#include "config/version_lines.h"

#include "device/i_gen_device.h"
#include "platform/text/utf.h"
#include "skin/text_item.h"

#include <cstdio>
#include <string>

std::u16string CVersionLines::ProgramLine(std::u16string_view caption, const CFileVersions& versions) {
    const auto& parts = versions.ProductParts();
    char minor[16];
    // The minor part is read as a number and printed with at least two digits, so "3" becomes
    // "03". Parts "1" and "3" give "Caption: 1.03".
    std::snprintf(minor, sizeof minor, "%.2d", std::stoi(plat::Utf16ToUtf8(parts[1])));
    return std::u16string(caption) + u": " + parts[0] + u"." + plat::Utf8ToUtf16(minor);
}

void CVersionLines::Fill(const CFileVersions& versions, IGenDevice* device) {
    if (m_program && !m_programFilled) {
        // The caption is the item's current text, which is why a second fill would append the
        // version again.
        m_program->SetText(ProgramLine(m_program->GetText(), versions));
        m_programFilled = true;
    }
    std::u16string firmware;
    // Any failing condition leaves the line hidden and unflagged, so a later Fill tries again.
    if (!m_firmware || m_firmwareShown || !device || !device->GetFirmwareVersion(firmware) ||
        firmware.empty())
        return;
    m_firmware->SetText(m_firmware->GetText() + u": " + firmware);
    m_firmware->Show(true);
    m_firmwareShown = true;
}
