// The tray's diagnostic log: a line appended per call, the file opened and closed each time
// so nothing stays open between the rare writes. Failures are ignored.
#pragma once

#include <string>
#include <string_view>

class CTrayLog {
public:
    // ${XDG_STATE_HOME:-~/.local/state}/kavox/CR2Systray.log
    static std::string DefaultPath();

    explicit CTrayLog(std::string path = DefaultPath()) : m_path(std::move(path)) {}

    // Writes `text` as it is (the caller gives the line ending); creates the folder and the
    // file when needed.
    void Write(std::string_view text) const;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
