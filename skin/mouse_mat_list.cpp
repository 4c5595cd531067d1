// The mouse-mat list file.
#include "skin/mouse_mat_list.h"

#include "platform/os/file_util.h"
#include "platform/text/compare.h"
#include "platform/text/utf.h"
#include "skin/skin_xml.h"

#include <span>

namespace {

struct Word {
    std::u16string_view name;
    int value;
};

// Names are matched ignoring case. Each name stands for its listed value.
constexpr Word kTypes[] = {
    {u"GlacierExt", 1}, {u"SteelVane", 2}, {u"Vespera", 3}, {u"Tessel", 4}, {u"Corlin", 5}};
constexpr Word kColours[] = {{u"black", 0}, {u"white", 1}};
constexpr Word kMaterials[] = {{u"hard", 0}, {u"soft", 1}};

// An unknown name gives -1; callers test for a value below zero.
int Lookup(std::span<const Word> words, std::u16string_view name) {
    for (const Word& word : words)
        if (plat::EqualsNoCase(word.name, name))
            return word.value;
    return -1;
}

} // namespace

int CMouseMatList::TypeFromName(std::u16string_view name) {
    return Lookup(kTypes, name);
}

int CMouseMatList::ColourFromName(std::u16string_view name) {
    return Lookup(kColours, name);
}

int CMouseMatList::MaterialFromName(std::u16string_view name) {
    return Lookup(kMaterials, name);
}

bool CMouseMatList::Load(std::u16string_view baseDirectory) {
    std::string bytes;
    // The relative path is appended with no separator added, so the base directory must end with
    // one.
    const std::u16string path = std::u16string(baseDirectory) + u"xml/MouseMats.xml";
    // An unreadable file also empties the list and answers false, just as a failed parse does.
    if (!plat::ReadWholeFile(plat::Utf16ToUtf8(path), bytes)) {
        m_mats.clear();
        return false;
    }
    return LoadBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

bool CMouseMatList::LoadBytes(std::span<const std::uint8_t> bytes) {
    // The list is cleared first, so a failed parse leaves it empty rather than holding the earlier
    // list.
    m_mats.clear();
    const auto root = skin::ParseSkinXml(bytes);
    // The root must be "MOUSEMATLIST". A file with no recognised mats still answers true, with an
    // empty list.
    if (!root || root->tag != u"MOUSEMATLIST")
        return false;
    for (const SkinElement* element : root->ChildrenNamed(u"MOUSEMAT")) {
        MouseMat mat;
        mat.type = TypeFromName(element->AttrOr(u"name"));
        // A mat with an unknown name is skipped. An unknown colour or material is kept as -1.
        if (mat.type < 0)
            continue;
        mat.caption = element->AttrOr(u"caption");
        mat.colour = ColourFromName(element->AttrOr(u"mmcolour"));
        mat.material = MaterialFromName(element->AttrOr(u"mmmaterial"));
        // try_emplace keeps the first mat of each type; later duplicates are dropped.
        m_mats.try_emplace(mat.type, std::move(mat));
    }
    return true;
}

const MouseMat* CMouseMatList::Find(int type) const {
    const auto found = m_mats.find(type);
    // The pointer refers into the map, and the next Load or LoadBytes clears that map.
    return found == m_mats.end() ? nullptr : &found->second;
}
