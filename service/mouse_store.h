// Where each emulated mouse's memory lives between runs: one JSON document per mouse in
// the state folder, replaced atomically after every change, so a crash at any moment leaves
// either the old or the new memory. A document that is damaged (not a regular file, too
// large, not a valid document) is set aside under a new name with a log line, and the mouse
// starts from its factory state. A document that exists but cannot be read (permissions) is
// kept where it is, with a log line, and never replaced while the service runs.
#pragma once

#include "service/model_descriptor.h"
#include "service/mouse_memory.h"

#include <set>
#include <string>
#include <vector>

class MouseStore {
public:
    // `folder` ends with '/'; it is created on the first write.
    explicit MouseStore(std::string folder) : m_folder(std::move(folder)) {}

    // The default folder: ${XDG_STATE_HOME:-~/.local/state}/kavox/devices/.
    static std::string DefaultFolder();

    // Removes what writes killed half-way left behind; called at start-up.
    void RemoveLeftovers() const;

    MouseMemory Load(const ModelDescriptor& model, const std::string& serial);
    // False when the memory could not be stored, or its document is one that is kept.
    bool Save(const ModelDescriptor& model, const std::string& serial, const MouseMemory& memory) const;
    // Whether anything (readable or not) is stored under the mouse's name.
    bool Holds(const std::string& serial) const;

    struct AttachedMouse {
        std::string serial;
        uint32_t productId = 0;
    };
    // The mice attached when the service last ran; false when the list was never saved or
    // cannot be used.
    bool LoadAttached(std::vector<AttachedMouse>& mice);
    bool SaveAttached(const std::vector<AttachedMouse>& mice) const;

    const std::string& Folder() const { return m_folder; }

    // Far above any document a mouse can hold (256 full macros take about 17 MB).
    static constexpr size_t kMaxDocumentSize = 64 << 20;

private:
    std::string PathOf(const std::string& serial) const { return m_folder + serial + ".json"; }
    std::string AttachedPath() const { return m_folder + "attached.json"; }
    // The document's text when it could be read; otherwise false, after the log line and
    // setting it aside or keeping it. `outcome` says what the service does instead.
    bool ReadDocument(const std::string& path, std::string& text, const char* outcome);
    void SetAside(const std::string& path, const std::string& reason, const char* outcome);
    void Keep(const std::string& path, const std::string& reason, const char* outcome);

    std::string m_folder;
    // Documents that exist but could not be read: writing them would destroy what they hold.
    std::set<std::string> m_kept;
};
