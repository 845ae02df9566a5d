#include "Fixture.h"

#include "ui/Memo.h"
#include "workbench/ComparePage.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Residues in a row, one apart.
std::string Chain(const std::string& sequence) {
    std::string text = sequence + "\n\n";
    for (size_t i = 0; i < sequence.size(); ++i) text += std::to_string(i) + " 0 0\n";
    return text;
}

// Two triangles whose pair distances are 3, 4, 5 and 3, 4, 6.
const char* const Right = "ACD\n\n0 0 0\n3 0 0\n0 4 0\n";
const char* const Wider = "ACD\n\n0 0 0\n3 0 0\n-1.8333333 3.5551215 0\n";

class Compare : public WorkbenchTest {
protected:
    TComparePage& Page() const { return *FormMain->TabSheetReport->TabSheetCompare; }
    void Load(const std::string& file) {
        desktop.Files.push_back(dir.File(file));
        Page().ButtonLoadReference->click();
    }
};

}  // namespace

TEST_F(Compare, AReferenceOfTheSameLengthIsComparedByItsDistances) {
    dir.Write("result.ccc", Right);
    dir.Write("Demo/same.ccc", Wider);
    Start();
    Load("Demo/same.ccc");
    EXPECT_EQ(desktop.OpenDialogFolders.back(), dir.Path() + "/Demo");
    EXPECT_TRUE(Page().ButtonCalculate->isEnabled());
    EXPECT_EQ(Page().MemoReference->Text(), Wider);
    Page().ButtonCalculate->click();
    EXPECT_EQ(Page().LabelRMSDScore->text(), "0.47");  // one pair 1 longer: sqrt(2) / 3
    EXPECT_FALSE(Page().ButtonCalculate->isEnabled());

    // Against itself.
    Load("result.ccc");
    Page().ButtonCalculate->click();
    EXPECT_EQ(Page().LabelRMSDScore->text(), "0.00");
    EXPECT_TRUE(desktop.Errors.empty());
    EXPECT_TRUE(desktop.Messages.empty());
}

TEST_F(Compare, LengthsThatDifferAreRefusedAtLoadAndAtCalculate) {
    dir.Write("result.ccc", Right);
    dir.Write("Demo/same.ccc", Wider);
    dir.Write("Demo/longer.ccc", Chain("ACDE"));
    Start();
    Load("Demo/same.ccc");
    Page().LabelRMSDScore->setText("0.47");
    Load("Demo/longer.ccc");
    EXPECT_EQ(desktop.Messages, std::vector<std::string>{"Protein sequence length error!"});
    EXPECT_FALSE(Page().ButtonCalculate->isEnabled());
    EXPECT_EQ(Page().MemoReference->Text(), Wider);  // the earlier reference stays shown
    EXPECT_EQ(Page().LabelRMSDScore->text(), "");

    // "result.ccc" rewritten after the reference was loaded.
    Load("Demo/same.ccc");
    dir.Write("result.ccc", Chain("AC"));
    Page().ButtonCalculate->click();
    EXPECT_EQ(desktop.Messages.back(), "Protein sequence length error!");
    EXPECT_EQ(Page().LabelRMSDScore->text(), "");

    // Cancelling changes nothing visible.
    Page().ButtonLoadReference->click();
    EXPECT_EQ(Page().MemoReference->Text(), Wider);
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(Compare, NoResidueAtAllIsAnInvalidOperation) {
    dir.Write("result.ccc", "");
    dir.Write("Demo/empty.ccc", "");
    Start();
    Load("Demo/empty.ccc");
    ASSERT_TRUE(Page().ButtonCalculate->isEnabled());
    Page().ButtonCalculate->click();
    EXPECT_EQ(desktop.Errors, std::vector<std::string>{"Invalid floating point operation"});
    EXPECT_TRUE(Page().ButtonCalculate->isEnabled());
}
