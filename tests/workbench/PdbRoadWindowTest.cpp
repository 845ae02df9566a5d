#include "Fixture.h"

#include "platform/Random.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/ProgressBar.h"
#include "ui/RadioGroup.h"

#include "support/FtpServer.h"
#include "support/PdbArchive.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;
using pdbroad::Chain;

namespace {

// The PDB road through the real main window, on real chains: the target is
// 1A5Z chain A, a lactate dehydrogenase; within 35 to 95 % it finds the other
// lactate dehydrogenase 1EZ4 (both chains) and the malate dehydrogenase 1CIV.
class PdbRoadWindow : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        platform::SetRandomClock([] { return std::time_t(1700000000); });
        Chains = pdbroad::RealChains(Entries);
    }
    void TearDown() override {
        platform::SetRandomClock({});
        WorkbenchTest::TearDown();
    }

    TPreparePage& Prepare() const { return *FormMain->TabSheetPrepare; }
    const Chain& Target() const { return Chains[0]; }

    // The target typed into the sequence memo, the database option "PDB".
    void ChoosePdbTarget() {
        Prepare().EditInputProteinSequence->SetText("");
        Prepare().MemoProteinSequence->SetText(Target().Sequence);
        Prepare().RadioGroupLocalDatabase->SetItemIndex(1);
    }
    // The archive tree with the entries of 1EZ4 and 1CIV.
    void ServeHits(const testsupport::TempDir& root) const {
        pdbroad::ServeEntry(root, Chains[1]);
        pdbroad::ServeEntry(root, Chains[3]);
    }
    bool AnyCommandEnabled() const {
        return FormMain->CreateC1->isEnabled() || FormMain->UpdataU1->isEnabled() ||
               Prepare().ButtonPrepareNextStep->isEnabled() ||
               FormMain->TabSheetPredict->ButtonPredictNextStep->isEnabled();
    }

    testsupport::TempDir Entries;
    std::vector<Chain> Chains;
};

// What the window does while a command runs, watched from just before the
// command: whether the event loop ran (an event queued at the start runs only
// when it does), whether a command could be started while the gauge moved,
// and which texts of the status panels were painted meanwhile (a label
// changed without a repaint is painted only by the event loop).
class WatchedRun : public QObject {
public:
    WatchedRun(TFormMain* window, std::function<bool()> anyCommandEnabled) : Panels(window->StatusBarPanels) {
        QTimer::singleShot(0, this, [this] { QueuedRan = true; });
        connect(window->CGauge1, &QProgressBar::valueChanged, this, [this, anyCommandEnabled] {
            ++GaugeMoves;
            if (anyCommandEnabled()) CommandEnabled = true;
        });
        for (QLabel* panel : Panels) panel->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !QueuedRan) Painted.insert(static_cast<QLabel*>(watched)->text().toStdString());
        return false;
    }
    bool PaintedWith(const std::string& part) const {
        for (const std::string& text : Painted)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<QLabel*> Panels;
    bool QueuedRan = false;
    int GaugeMoves = 0;
    bool CommandEnabled = false;
    std::set<std::string> Painted;
};

std::string ConvertedAlone(const Chain& c, const testsupport::TempDir& dir) {
    const std::string name = pdbroad::Lower(c.Id) + ".expected.ccc";
    EXPECT_EQ(ConvertPdbEntry(c.Entry, dir.File(name)), TConvertResult::Converted);
    return dir.Read(name);
}

const std::string EntryPath = std::string("RETR /") + pdbroad::EntryFolder + "/";

}  // namespace

TEST_F(PdbRoadWindow, UpdataThenOkAndNextStepPredictFromTheDownloadedTemplates) {
    pdbroad::BlastServerTree tree(pdbroad::Fasta(Chains));
    ServeHits(tree.Root);
    testsupport::FtpServer server(tree.Root.Path());
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormMain));

    FormMain->UpdataU1->trigger();
    EXPECT_EQ(desktop.Messages, std::vector<std::string>{"Blasp Updata Finish!"});
    EXPECT_TRUE(fs::exists(dir.File("blast/pdbaa.pin")));

    // OK searches and filters; the template database is left as it was.
    ChoosePdbTarget();
    Prepare().BitBtnInputProteinOK->click();
    ASSERT_TRUE(desktop.Errors.empty()) << desktop.Errors.front();
    EXPECT_EQ(dir.Read("blast/bpinput.txt"), Target().Sequence + "\n");
    EXPECT_EQ(dir.Read("blast/file.txt"), "1ez4\n1ez4\n1civ\n");
    EXPECT_EQ(Prepare().EditProteinStructureFileCount->Text(), "3");
    EXPECT_EQ(FormMain->StructureDatabase, nullptr);
    ASSERT_NE(FormMain->InputProtein, nullptr);
    EXPECT_FALSE(Prepare().EditHPercent->Text().empty());
    ASSERT_TRUE(Prepare().ButtonPrepareNextStep->isEnabled());

    // Next Step downloads each kept hit over a connection of its own (1EZ4
    // twice, once per chain), unpacks, converts and predicts.
    WatchedRun during(FormMain, [this] { return AnyCommandEnabled(); });
    Prepare().ButtonPrepareNextStep->click();
    ASSERT_TRUE(desktop.Errors.empty()) << desktop.Errors.front();
    EXPECT_FALSE(during.QueuedRan);
    EXPECT_GT(during.GaugeMoves, 0);
    EXPECT_FALSE(during.CommandEnabled);
    EXPECT_TRUE(during.PaintedWith("Download..."));
    EXPECT_TRUE(during.PaintedWith("Bytes Received"));
    EXPECT_EQ(server.Count(EntryPath + "pdb1ez4.ent.Z"), 2);
    EXPECT_EQ(server.Count(EntryPath + "pdb1civ.ent.Z"), 1);
    EXPECT_EQ(server.Count("USER anonymous"), 4);
    EXPECT_EQ(dir.Read("Temp/filename.txt"), "pdb1civ.ent\npdb1ez4.ent\n");
    EXPECT_EQ(dir.Read("Data/1ez4.pdb.ccc"), ConvertedAlone(Chains[1], Entries));
    EXPECT_EQ(dir.Read("Data/1civ.pdb.ccc"), ConvertedAlone(Chains[3], Entries));
    ASSERT_NE(FormMain->StructureDatabase, nullptr);
    EXPECT_EQ(FormMain->StructureDatabase->GetCount(), 66);  // the 64 shipped and the two new
    EXPECT_EQ(Prepare().EditProteinStructureFileCount->Text(), "66");

    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 1);
    EXPECT_TRUE(FormMain->TabSheetPredict->ButtonPredictNextStep->isEnabled());
    EXPECT_EQ(FormMain->TabSheetPredict->ProgressBarTotal->Position(), 4);
    EXPECT_EQ(TProtein(dir.File("result.ccc")).GetLocationCount(), static_cast<int>(Target().Sequence.size()));
    EXPECT_FALSE(Prepare().ButtonPrepareNextStep->isEnabled());
    EXPECT_TRUE(FormMain->CreateC1->isEnabled());
    EXPECT_TRUE(FormMain->UpdataU1->isEnabled());
    // The gauge stays shown after the downloads, with the last transfer's bytes.
    EXPECT_TRUE(FormMain->CGauge1->isVisible());
    EXPECT_EQ(FormMain->StatusBarPanels[0]->text(), "Download...");
    const std::string last = std::to_string(fs::file_size(tree.Root.File(std::string(pdbroad::EntryFolder) + "/pdb1civ.ent.Z")));
    EXPECT_EQ(FormMain->StatusBarPanels[1]->text().toStdString(), last + "Bytes/" + last + "Bytes Received");
}

TEST_F(PdbRoadWindow, CreateAndUpdataHoldTheCommandsShowTheGaugeAndSayTheyAreDone) {
    pdbroad::BlastServerTree tree(pdbroad::Fasta(Chains));
    testsupport::FtpServer server(tree.Root.Path());
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    Prepare().BitBtnInputProteinOK->click();  // the demo on "Local": Next Step enabled
    ASSERT_TRUE(Prepare().ButtonPrepareNextStep->isEnabled());

    struct AtMessage {
        bool GaugeShown, CommandEnabled;
    };
    std::vector<AtMessage> seen;
    ui::Desktop().MessageBox = [&](const std::string& text, ui::TMsgKind) {
        desktop.Messages.push_back(text);
        seen.push_back({FormMain->CGauge1->isVisible(), AnyCommandEnabled()});
    };
    WatchedRun during(FormMain, [this] { return AnyCommandEnabled(); });
    FormMain->CreateC1->trigger();
    FormMain->UpdataU1->trigger();
    EXPECT_FALSE(during.QueuedRan);

    ASSERT_TRUE(desktop.Errors.empty()) << desktop.Errors.front();
    EXPECT_EQ(desktop.Messages, (std::vector<std::string>{"Blasp Created!", "Blasp Updata Finish!"}));
    ASSERT_EQ(seen.size(), 2u);
    for (const AtMessage& m : seen) {
        EXPECT_TRUE(m.GaugeShown);
        EXPECT_FALSE(m.CommandEnabled);
    }
    EXPECT_GT(during.GaugeMoves, 0);
    EXPECT_FALSE(during.CommandEnabled);
    for (const char* step : {"Download...", "Install...", "Renew...", "Bytes Received"})
        EXPECT_TRUE(during.PaintedWith(step)) << step;
    // The fixed pauses of the set-up go to the desktop's sleep.
    std::vector<int> pauses{5000};
    pauses.insert(pauses.end(), 24, 1000);
    EXPECT_EQ(desktop.Sleeps, pauses);

    // Afterwards: the gauge and the bar hidden, every command as before.
    EXPECT_FALSE(FormMain->CGauge1->isVisible());
    EXPECT_FALSE(FormMain->ProgressBarMain->isVisible());
    EXPECT_TRUE(FormMain->CreateC1->isEnabled());
    EXPECT_TRUE(FormMain->UpdataU1->isEnabled());
    EXPECT_TRUE(Prepare().ButtonPrepareNextStep->isEnabled());
    EXPECT_FALSE(FormMain->TabSheetPredict->ButtonPredictNextStep->isEnabled());
    EXPECT_EQ(FormMain->StatusBarPanels[0]->text(), "Renew...");
    EXPECT_EQ(FormMain->StatusBarPanels[1]->text(), " ");
    EXPECT_TRUE(fs::exists(dir.File("blast/ncbi-blast-2.17.0+/bin/blastp")));
    EXPECT_FALSE(fs::exists(dir.File("blast/" + tree.Settings.ArchiveName)));
    EXPECT_TRUE(fs::exists(dir.File("blast/pdbaa.pin")));
}

TEST_F(PdbRoadWindow, EveryFailureEndsInTheErrorBoxWithNoFileLostAndTheWindowUsable) {
    const auto ok = [this] { Prepare().BitBtnInputProteinOK->click(); };
    const auto nextStep = [this] { Prepare().ButtonPrepareNextStep->click(); };
    const auto database = [this](int item) { Prepare().RadioGroupLocalDatabase->SetItemIndex(item); };
    struct Case {
        const char* what;
        bool serverUp;
        std::function<void(const testsupport::TempDir& root, const testsupport::TempDir& work)> act;
        std::string message;
        bool targetRefused;     // OK failed: no target, Next Step disabled
        bool nextStepEnabled;   // afterwards
        std::vector<std::string> leftInTemp;
    };
    const Case cases[] = {
        {"blastp fails", true,
         [&](const testsupport::TempDir&, const testsupport::TempDir& work) {
             for (const auto& f : fs::directory_iterator(work.File("blast")))
                 if (f.path().filename().string().rfind("pdbaa.", 0) == 0) fs::remove(f.path());
             ok();
         },
         "\"blastp.BAT\" failed", true, false, {}},
        {"malformed identity bound", true,
         [&](const testsupport::TempDir&, const testsupport::TempDir&) {
             Prepare().EditIdentityLowerBound->SetText("3x");
             ok();
         },
         "'3x' is not a valid integer value", true, false, {}},
        {"server down", false,
         [&](const testsupport::TempDir&, const testsupport::TempDir&) {
             ok();
             nextStep();
         },
         "cannot connect", false, true, {}},
        {"missing entry", true,
         [&](const testsupport::TempDir& root, const testsupport::TempDir&) {
             fs::remove(root.File(std::string(pdbroad::EntryFolder) + "/pdb1civ.ent.Z"));
             ok();
             nextStep();
         },
         "\"pdb1civ.ent.Z\"", false, true, {"pdb1ez4.ent.Z"}},
        {"count left blank by \"None\"", true,
         [&](const testsupport::TempDir&, const testsupport::TempDir&) {
             ok();
             database(2);
             database(1);
             nextStep();
         },
         "' ' is not a valid integer value", false, true, {}},
        {"target not searched", true,
         [&](const testsupport::TempDir&, const testsupport::TempDir&) {
             database(0);
             ok();
             database(1);
             nextStep();
         },
         "press OK first", false, true, {}},
        {"Updata with the server down", false,
         [&](const testsupport::TempDir&, const testsupport::TempDir&) { FormMain->UpdataU1->trigger(); },
         "cannot connect", false, false, {}},
    };
    for (const Case& c : cases) {
        testsupport::TempDir work, root;
        testsupport::CopyShippedWorkdir(work.Path());
        testsupport::WorkingDirectory here(work.Path());
        pdbroad::InstallSearchDatabase(work, Chains);
        const std::string pdbaa = work.Read("blast/pdbaa"), list = work.Read("blast/pdb.txt");
        work.Write("Data/1ez4.pdb.ccc", "an earlier template\n");
        ServeHits(root);
        std::unique_ptr<testsupport::FtpServer> server;
        std::unique_ptr<testsupport::NoFtpServer> nobody;
        if (c.serverUp) {
            server = std::make_unique<testsupport::FtpServer>(root.Path());
        } else {
            nobody = std::make_unique<testsupport::NoFtpServer>();
        }
        Start();
        ChoosePdbTarget();
        c.act(root, work);

        ASSERT_EQ(desktop.Errors.size(), 1u) << c.what;
        EXPECT_NE(desktop.Errors[0].find(c.message), std::string::npos) << c.what << ": " << desktop.Errors[0];
        EXPECT_TRUE(desktop.Messages.empty()) << c.what;
        // No file lost.
        EXPECT_EQ(work.Read("Data/1ez4.pdb.ccc"), "an earlier template\n") << c.what;
        EXPECT_EQ(work.Read("blast/pdbaa"), pdbaa) << c.what;
        EXPECT_EQ(work.Read("blast/pdb.txt"), list) << c.what;
        std::vector<std::string> inTemp;
        for (const auto& entry : fs::directory_iterator(work.File("Temp")))
            if (entry.path().filename() != "README") inTemp.push_back(entry.path().filename().string());
        EXPECT_EQ(inTemp, c.leftInTemp) << c.what;
        // The window goes on: still on Prepare, the commands usable again.
        EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 0) << c.what;
        EXPECT_FALSE(FormMain->TabSheetPredict->ButtonPredictNextStep->isEnabled()) << c.what;
        EXPECT_FALSE(fs::exists(work.File("result.ccc"))) << c.what;
        EXPECT_TRUE(FormMain->CreateC1->isEnabled()) << c.what;
        EXPECT_TRUE(FormMain->UpdataU1->isEnabled()) << c.what;
        EXPECT_EQ(Prepare().ButtonPrepareNextStep->isEnabled(), c.nextStepEnabled) << c.what;
        if (c.targetRefused) {
            EXPECT_EQ(FormMain->InputProtein, nullptr) << c.what;
            EXPECT_EQ(Prepare().EditProteinStructureFileCount->Text(), "0") << c.what;
        }
        if (server) {
            // Only the missing entry's road got as far as the entries before it.
            EXPECT_EQ(server->Count("RETR"), c.leftInTemp.empty() ? 0 : 2) << c.what;
        }
        desktop.Errors.clear();
        DestroyForms();
    }
}
