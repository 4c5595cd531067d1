// In-process macro manager and macros.
#include "service/event_block.h"
#include "service/guid_source.h"
#include "service/local_mouse_object.h"
#include "service/memory_document.h"

namespace {

// Holds the macro's GUID rather than its position, so the object keeps naming the same macro when
// others are added or deleted. It answers E_NOT_FOUND once that macro is gone.
class LocalMacro : public IMacro, LocalMouseObject, public std::enable_shared_from_this<LocalMacro> {
public:
    LocalMacro(const LocalContext& context, const plat::GUID& id) : LocalMouseObject(context), m_id(id) {}

    HRESULT QueryInterface(const plat::GUID& iid, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return iid == IMacro::IID ? Offer(shared_from_this(), out) : E_NOINTERFACE;
    }
    HRESULT GetGuid(plat::GUID& id) override {
        return ReadMacro([&](const MacroMemory& macro) {
            id = macro.id;
            return S_OK;
        });
    }
    HRESULT GetName(std::u16string& name) override {
        return ReadMacro([&](const MacroMemory& macro) {
            name = macro.name;
            return S_OK;
        });
    }
    // The name is checked before the mouse is touched, so an invalid name never starts a change.
    HRESULT SetName(const std::u16string& name) override {
        if (!IsValidName(name)) {
            return E_INVALIDARG;
        }
        return ChangeMacro([&](MacroMemory& macro) { macro.name = name; });
    }
    // The file is written while the mouse is held inside ReadMacro, from the text MacroFileText
    // makes of the macro.
    HRESULT ExportToFile(const std::u16string& path) override {
        return ReadMacro(
            [&](const MacroMemory& macro) { return WriteExportFile(path, MacroFileText(macro)); });
    }
    HRESULT GetEvents(MacroEventBlock& block) override {
        return ReadMacro([&](const MacroMemory& macro) {
            block = macro.events;
            return S_OK;
        });
    }
    // Normalization runs outside the change, so a block that fails it leaves memory untouched; the
    // change itself only copies the normalized block.
    HRESULT SetEvents(const MacroEventBlock& block) override {
        MacroEventBlock normalized;
        const HRESULT hr = NormalizeEventBlock(block, normalized);
        if (FAILED(hr)) {
            return hr;
        }
        return ChangeMacro([&](MacroMemory& macro) { macro.events = normalized; });
    }

private:
    // Searches the macro list linearly by GUID and answers E_NOT_FOUND when no entry matches.
    HRESULT ReadMacro(const std::function<HRESULT(const MacroMemory&)>& read) const {
        return Read([&](const EmulatedMouse& mouse) {
            for (const MacroMemory& macro : mouse.Memory().macros) {
                if (macro.id == m_id) {
                    return read(macro);
                }
            }
            return E_NOT_FOUND;
        });
    }
    // The change callback returns nothing, so once FindMacro finds the macro, the lambda reports
    // S_OK.
    HRESULT ChangeMacro(const std::function<void(MacroMemory&)>& change) const {
        return Change([&](MouseMemory& memory, const ModelDescriptor&) {
            MacroMemory* macro = memory.FindMacro(m_id);
            if (macro == nullptr) {
                return E_NOT_FOUND;
            }
            change(*macro);
            return S_OK;
        });
    }

    plat::GUID m_id;
};

class LocalMacroManager : public IMacroManager, LocalMouseObject {
public:
    explicit LocalMacroManager(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }

    HRESULT GetMacro(uint32_t index, std::shared_ptr<IMacro>& macro) override {
        macro.reset();
        return Read([&](const EmulatedMouse& mouse) {
            if (index >= mouse.Memory().macros.size()) {
                return E_NO_MORE_ITEMS;
            }
            macro = std::make_shared<LocalMacro>(Context(), mouse.Memory().macros[index].id);
            return S_OK;
        });
    }
    // An id for which IsNull holds never matches, even if a stored macro carries it, so such an id
    // answers E_NOT_FOUND.
    HRESULT FindMacro(const plat::GUID& id, std::shared_ptr<IMacro>& macro) override {
        macro.reset();
        return Read([&](const EmulatedMouse& mouse) {
            for (const MacroMemory& candidate : mouse.Memory().macros) {
                if (!id.IsNull() && candidate.id == id) {
                    macro = std::make_shared<LocalMacro>(Context(), id);
                    return S_OK;
                }
            }
            return E_NOT_FOUND;
        });
    }
    // Starts from the name "Macro" and an empty event block; Add gives the macro its GUID and
    // applies the model's limit.
    HRESULT CreateMacro(std::shared_ptr<IMacro>& macro) override {
        MacroMemory created;
        created.name = u"Macro";
        created.events = EmptyEventBlock();
        return Add(std::move(created), macro);
    }
    // The GUID comes from the macro's own GetGuid, and a failure there is returned as is. erase_if
    // removes every entry with that GUID; its count, converted to bool, picks S_OK for one or more
    // and E_NOT_FOUND for none.
    HRESULT DeleteMacro(IMacro& macro) override {
        plat::GUID id;
        const HRESULT hr = macro.GetGuid(id);
        if (FAILED(hr)) {
            return hr;
        }
        return Change([&](MouseMemory& memory, const ModelDescriptor&) {
            return std::erase_if(memory.macros, [&id](const MacroMemory& m) { return m.id == id; })
                       ? S_OK
                       : E_NOT_FOUND;
        });
    }
    HRESULT GetMacroCount(uint32_t& count) override {
        return Read([&](const EmulatedMouse& mouse) {
            count = static_cast<uint32_t>(mouse.Memory().macros.size());
            return S_OK;
        });
    }
    // Failures from ReadImportFile pass through unchanged, and text that ParseMacroFile rejects
    // gives E_INVALID_DATA. Any GUID the file carried is replaced in Add.
    HRESULT ImportMacro(const std::u16string& path, std::shared_ptr<IMacro>& macro) override {
        macro.reset();
        std::string text;
        const HRESULT hr = ReadImportFile(path, text);
        if (FAILED(hr)) {
            return hr;
        }
        MacroMemory imported;
        if (!ParseMacroFile(text, imported)) {
            return E_INVALID_DATA;
        }
        return Add(std::move(imported), macro);
    }

private:
    // The GUID is drawn once, before Change, so however many times the change runs, every copy
    // carries the same id. With maxMacros 8 and eight macros stored, the change answers
    // E_LIMIT_REACHED, nothing is added and macro stays empty. A LocalMacro is made for the new id
    // only on success.
    HRESULT Add(MacroMemory added, std::shared_ptr<IMacro>& macro) {
        macro.reset();
        added.id = NewRandomGuid();
        const plat::GUID id = added.id;
        const HRESULT hr = Change([&](MouseMemory& memory, const ModelDescriptor& model) {
            if (memory.macros.size() >= model.maxMacros) {
                return E_LIMIT_REACHED;
            }
            memory.macros.push_back(added); // a copy: the change may be applied twice
            return S_OK;
        });
        if (SUCCEEDED(hr)) {
            macro = std::make_shared<LocalMacro>(Context(), id);
        }
        return hr;
    }
};

} // namespace

std::shared_ptr<IMacroManager> MakeLocalMacroManager(const LocalContext& context) {
    return std::make_shared<LocalMacroManager>(context);
}
