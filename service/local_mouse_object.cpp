// Resolution of the in-process objects' mice and profiles, and file access for transfers.
#include "service/local_mouse_object.h"

#include "platform/os/bounded_file.h"
#include "platform/os/file_util.h"
#include "platform/text/utf.h"

namespace {

// 1 << 20 is 1,048,576 bytes, the largest import that ReadBoundedFile is asked to read.
constexpr size_t kMaxImportSize = 1 << 20;
// Counted in UTF-16 code units of the path as given, before conversion to UTF-8.
constexpr size_t kMaxPathLength = 4096;

// The service runs in a folder of its own, so only absolute paths name the caller's file.
bool IsUsablePath(const std::u16string& path) {
    return !path.empty() && path.size() <= kMaxPathLength && path[0] == u'/' &&
           path.find(u'\0') == std::u16string::npos;
}

} // namespace

// Every read resolves the mouse by serial through the emulator at call time, and whatever
// WithMouse returns is the result.
HRESULT LocalMouseObject::Read(const std::function<HRESULT(const EmulatedMouse&)>& read) const {
    return m_context.emulator->WithMouse(m_context.serial,
                                         [&read](EmulatedMouse& mouse) { return read(mouse); });
}

HRESULT
LocalMouseObject::Change(const std::function<HRESULT(MouseMemory&, const ModelDescriptor&)>& change) const {
    // The caller is taken once, before the mouse is resolved, and passed to mouse.Change alongside
    // the change. The change receives the model read from that same mouse.
    const std::string caller = m_context.Caller();
    return m_context.emulator->WithMouse(m_context.serial, [&](EmulatedMouse& mouse) {
        const ModelDescriptor& model = mouse.Model();
        return mouse.Change([&](MouseMemory& memory) { return change(memory, model); }, caller);
    });
}

// Looks the profile up by GUID on each call; a missing profile gives E_NOT_FOUND without calling
// read.
HRESULT LocalMouseObject::ReadProfile(
    const plat::GUID& id,
    const std::function<HRESULT(const ProfileMemory&, const ModelDescriptor&)>& read) const {
    return Read([&](const EmulatedMouse& mouse) {
        const ProfileMemory* profile = mouse.Memory().FindProfile(id);
        return profile == nullptr ? E_NOT_FOUND : read(*profile, mouse.Model());
    });
}

HRESULT LocalMouseObject::ChangeProfile(
    const plat::GUID& id,
    const std::function<HRESULT(ProfileMemory&, const ModelDescriptor&)>& change) const {
    return Change([&](MouseMemory& memory, const ModelDescriptor& model) {
        ProfileMemory* profile = memory.FindProfile(id);
        return profile == nullptr ? E_NOT_FOUND : change(*profile, model);
    });
}

// An object offers one event interface. Any other eventIid gets E_NO_CONNECTION with cookie left
// at 0, and only a match reaches the emulator.
HRESULT LocalMouseObject::AdviseOn(const plat::GUID& offered, const plat::GUID& eventIid,
                                   std::shared_ptr<IEventSink> sink, uint32_t& cookie) const {
    cookie = 0;
    if (eventIid != offered) {
        return E_NO_CONNECTION;
    }
    return m_context.emulator->Advise(m_context.serial, eventIid, std::move(sink), cookie);
}

HRESULT LocalMouseObject::UnadviseOn(const plat::GUID& offered, const plat::GUID& eventIid,
                                     uint32_t cookie) const {
    if (eventIid != offered) {
        return E_NO_CONNECTION;
    }
    return m_context.emulator->Unadvise(m_context.serial, eventIid, cookie);
}

// The caller names any path it likes: the service's only thread must neither wait on a
// FIFO nor swallow an endless file.
HRESULT ReadImportFile(const std::u16string& path, std::string& text) {
    if (!IsUsablePath(path)) {
        return E_INVALIDARG;
    }
    // ReadBoundedFile gets the UTF-8 form of the path. Read maps to S_OK, TooLarge to
    // E_INVALID_DATA, and every other status to E_FILE_NOT_FOUND.
    const plat::BoundedFileRead read = plat::ReadBoundedFile(plat::Utf16ToUtf8(path), kMaxImportSize, text);
    switch (read.status) {
    case plat::BoundedFileRead::Status::Read:
        return S_OK;
    case plat::BoundedFileRead::Status::TooLarge:
        return E_INVALID_DATA;
    default:
        return E_FILE_NOT_FOUND;
    }
}

HRESULT WriteExportFile(const std::u16string& path, const std::string& text) {
    if (!IsUsablePath(path)) {
        return E_INVALIDARG;
    }
    // The same path rules as import apply first, then a false result from WriteFileAtomically
    // becomes E_FAIL.
    return plat::WriteFileAtomically(plat::Utf16ToUtf8(path), text) ? S_OK : E_FAIL;
}
