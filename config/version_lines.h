// The program and firmware version lines of the main window: each shows its skin caption,
// a colon and the version. The firmware line stays hidden until the mouse names a version.
#pragma once

#include "config/file_versions.h"

#include <string>

class CTextItem;
class IGenDevice;

class CVersionLines {
public:
    CVersionLines(CTextItem* program, CTextItem* firmware) : m_program(program), m_firmware(firmware) {}

    // "Caption: 1.03" from the product version's first two parts.
    static std::u16string ProgramLine(std::u16string_view caption, const CFileVersions& versions);

    // Each line is filled once: the window refreshes all pages again later (after a profile
    // is deleted, say), and a second fill would add a second version to the caption.
    void Fill(const CFileVersions& versions, IGenDevice* device);
    bool FirmwareShown() const { return m_firmwareShown; }

private:
    CTextItem* m_program;
    CTextItem* m_firmware;
    bool m_programFilled{false};
    bool m_firmwareShown{false};
};
