// CFileVersions: the version record of one executable, read from its embedded version
// block: the file and product versions as four parts each and as "a.b.c.d" texts, which
// stay "0" and "0.0.0.0" when the block cannot be read.
#pragma once

#include <array>
#include <string>

class CFileVersions {
public:
    using Parts = std::array<std::u16string, 4>;

    void SetPath(std::u16string path) { m_path = std::move(path); }
    // The running program.
    void SetPathToRunningExecutable();
    // True when the block was read whole; the texts are left as they were otherwise.
    bool Read();

    const Parts& FileParts() const { return m_file; }
    const Parts& ProductParts() const { return m_product; }
    const std::u16string& FileVersion() const { return m_fileText; }
    const std::u16string& ProductVersion() const { return m_productText; }

private:
    std::u16string m_path;
    Parts m_file{u"0", u"0", u"0", u"0"};
    Parts m_product{u"0", u"0", u"0", u"0"};
    std::u16string m_fileText{u"0.0.0.0"};
    std::u16string m_productText{u"0.0.0.0"};
};
