#include "engine/Database.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using testsupport::TempDir;

TEST(Database, OneProteinPerStructureEntryInNameOrder) {
    TempDir dir;
    dir.Write("Data/b.ccc", "CC 1 1 1 2 2 2");
    dir.Write("Data/A.CCC", "A 0 0 0");
    dir.Write("Data/c.ccc", "GGG 1 2 3 4 5 6 7 8 9");
    dir.Write("Data/notes.txt", "ACD 1 2 3");
    dir.Write("Data/zero.ccc", "");
    dir.MakeFolder("Data/folder.ccc");
    TDatabase db(dir.File("data"));
    ASSERT_EQ(db.GetCount(), 5);
    EXPECT_EQ(db.GetProtein(0)->GetSequence(), "A");
    EXPECT_EQ(db.GetProtein(1)->GetSequence(), "CC");
    EXPECT_EQ(db.GetProtein(2)->GetSequence(), "GGG");
    EXPECT_EQ(db.GetProtein(3)->GetSequence(), "");  // folder.ccc
    EXPECT_EQ(db.GetProtein(4)->GetSequence(), "");  // zero.ccc
    EXPECT_EQ(db.GetProtein(-1), nullptr);
    EXPECT_EQ(db.GetProtein(5), nullptr);

    EXPECT_FALSE(db.LoadFromDirectory(dir.File("nowhere")));
    EXPECT_EQ(db.GetCount(), 0);
}

TEST(Database, EmptyFolderNameLoadsNothing) {
    TDatabase db("");
    EXPECT_EQ(db.GetCount(), 0);
}

TEST(Database, TemplateListIsLoadedAfreshEachTime) {
    TempDir dir;
    dir.Write("Data/a.ccc", "A 0 0 0");
    dir.Write("Data/b.ccc", "CC 1 1 1 2 2 2");
    std::vector<ACOTProtein> templates;
    ASSERT_TRUE(LoadTemplates(dir.File("Data"), templates));
    ASSERT_TRUE(LoadTemplates(dir.File("Data"), templates));
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0].GetSequence(), "A");
    EXPECT_EQ(templates[1].GetLocation(1)->x, 2.0);

    // A file deleted between runs is no longer used.
    std::remove(dir.File("Data/a.ccc").c_str());
    ASSERT_TRUE(LoadTemplates(dir.File("Data"), templates));
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].GetSequence(), "CC");
    EXPECT_FALSE(LoadTemplates(dir.File("nowhere"), templates));
    EXPECT_TRUE(templates.empty());
}
