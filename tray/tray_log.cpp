// Appending to the tray's log.
#include "tray/tray_log.h"

#include "platform/os/user_folders.h"
#include "platform/text/utf.h"

#include <filesystem>
#include <fstream>

std::string CTrayLog::DefaultPath() {
    return plat::Utf16ToUtf8(plat::UserStateFolder()) + "CR2Systray.log";
}

void CTrayLog::Write(std::string_view text) const {
    std::error_code ec;
    // A failure to create the folder only lands in `ec`. The file is opened in append mode, so
    // each write goes to its end.
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    std::ofstream file(m_path, std::ios::binary | std::ios::app);
    // When the file could not be opened, this write does nothing.
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}
