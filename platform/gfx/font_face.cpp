// Shared FreeType faces, by file and face index.
#include "platform/gfx/font_face.h"

#include "platform/gfx/font_library.h"

#include <map>
#include <utility>

namespace plat {

// The registry holds weak pointers. A face is shared while any font holds it and is reopened after
// the last one lets go, with the expired entry overwritten. Failures are not recorded. Creating
// the face takes the library-wide FaceLock.
std::shared_ptr<FontFace> FontFace::Open(const std::string& file, int index) {
    // Never torn down, like the font cache that holds the faces.
    static std::mutex& registryLock = *new std::mutex;
    static auto& registry = *new std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>>;

    std::lock_guard guard(registryLock);
    const auto key = std::make_pair(file, index);
    if (auto it = registry.find(key); it != registry.end())
        if (std::shared_ptr<FontFace> face = it->second.lock())
            return face;
    FontLibrary& library = FontLibrary::Instance();
    if (library.FreeTypeLibrary() == nullptr)
        return nullptr;
    FT_Face face = nullptr;
    {
        std::lock_guard faceGuard(library.FaceLock());
        if (FT_New_Face(static_cast<FT_Library>(library.FreeTypeLibrary()), file.c_str(), index, &face) != 0)
            return nullptr;
    }
    std::shared_ptr<FontFace> shared(new FontFace(face));
    registry[key] = shared;
    return shared;
}

FontFace::~FontFace() {
    // Done under the library-wide lock, like creation, since faces belong to the shared FreeType
    // library.
    std::lock_guard guard(FontLibrary::Instance().FaceLock());
    FT_Done_Face(m_face);
}

// Creates the size under the library lock, then activates and sets it under the face lock. At 72
// dpi, 26.6 points equal pixels.
FT_Size FontFace::NewSize(FT_F26Dot6 emX, FT_F26Dot6 emY) {
    std::lock_guard guard(m_lock);
    FT_Size size = nullptr;
    {
        std::lock_guard libraryGuard(FontLibrary::Instance().FaceLock());
        if (FT_New_Size(m_face, &size) != 0)
            return nullptr;
    }
    FT_Activate_Size(size);
    FT_Set_Char_Size(m_face, emX, emY, 72, 72);
    return size;
}

void FontFace::DoneSize(FT_Size size) {
    if (size == nullptr)
        return;
    // Takes the face lock, then the library lock, in the same order as NewSize.
    std::lock_guard guard(m_lock);
    std::lock_guard libraryGuard(FontLibrary::Instance().FaceLock());
    FT_Done_Size(size);
}

} // namespace plat
