// The mouse-mat list: vocabularies ignoring case, the first entry of a type kept, unknown
// types skipped, and files that are missing or not a list.
#include "skin/mouse_mat_list.h"

#include "skin_test_support.h"

namespace {

// Passes the literal's bytes as they are, with no terminating zero, so each case loads exactly the
// characters written in it.
bool LoadText(CMouseMatList& list, std::string_view text) {
    return list.LoadBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(MouseMatList, ReadsEntriesByType) {
    CMouseMatList list;
    ASSERT_TRUE(LoadText(list, R"(<MOUSEMATLIST>
      <MOUSEMAT name="Vespera" caption="$Vespera" mmcolour="Black" mmmaterial="SOFT"/>
      <MOUSEMAT name="vespera" caption="Second" mmcolour="white" mmmaterial="hard"/>
      <MOUSEMAT name="Corlin" caption="Corlin" mmcolour="red" mmmaterial="cork"/>
      <MOUSEMAT name="Nimbus" caption="Unknown"/>
      <OTHER name="Tessel"/>
    </MOUSEMATLIST>)"));
    // Only two entries survive: the second Vespera row repeats a type already read, and neither
    // the Nimbus row nor the OTHER element adds one.
    ASSERT_EQ(list.Mats().size(), 2u);
    // The first Vespera row wins over the later one that differs only in letter case; its caption
    // keeps the leading $, and Black and SOFT resolve to 0 and 1 whatever their case.
    EXPECT_EQ(*list.Find(3), (MouseMat{u"$Vespera", 3, 0, 1}));
    // Colour and material words outside the vocabulary become -1 while the entry itself is kept.
    EXPECT_EQ(*list.Find(5), (MouseMat{u"Corlin", 5, -1, -1}));
    EXPECT_EQ(list.Find(4), nullptr);
}

TEST(MouseMatList, MissingOrDamagedFilesLeaveTheListEmpty) {
    CMouseMatList list;
    // A successful load comes first, so each failing text below shows that the earlier entries are
    // cleared, not merely that none were added.
    ASSERT_TRUE(LoadText(list, R"(<MOUSEMATLIST><MOUSEMAT name="Tessel"/></MOUSEMATLIST>)"));
    for (std::string_view text : {"", "<MOUSEMATLIST>", "<MATS><MOUSEMAT name=\"Tessel\"/></MATS>"}) {
        EXPECT_FALSE(LoadText(list, text));
        EXPECT_TRUE(list.Mats().empty());
    }
    skin_test::ScratchFolder folder;
    // The empty scratch folder has no xml/MouseMats.xml, the path under the base that the next
    // write supplies.
    EXPECT_FALSE(list.Load(folder.Base()));
    folder.Write("xml/MouseMats.xml", R"(<MOUSEMATLIST><MOUSEMAT name="SteelVane"/></MOUSEMATLIST>)");
    EXPECT_TRUE(list.Load(folder.Base()));
    EXPECT_NE(list.Find(2), nullptr);
}

} // namespace
