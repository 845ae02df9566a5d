#include "workbench/PdbCommands.h"

#include "engine/Blast.h"
#include "engine/Download.h"
#include "engine/Runinput.h"
#include "platform/Convert.h"
#include "ui/Edit.h"
#include "workbench/PreparePage.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Disables menu items and buttons for a command's run and repaints the
// window, so the user sees what cannot be used; puts back what each was when
// the run ends, by any way, except the buttons told to stay disabled.
class TDisabledWhileRunning {
public:
    TDisabledWhileRunning(QWidget* window, const std::vector<QAction*>& items, const std::vector<QPushButton*>& buttons) {
        for (QAction* a : items) Items.push_back({a, a->isEnabled()});
        for (QPushButton* b : buttons) Buttons.push_back({b, b->isEnabled()});
        for (QAction* a : items) a->setEnabled(false);
        for (QPushButton* b : buttons) b->setEnabled(false);
        window->repaint();
    }
    ~TDisabledWhileRunning() {
        for (const auto& [item, enabled] : Items) item->setEnabled(enabled);
        for (const auto& [button, enabled] : Buttons) button->setEnabled(enabled);
    }
    TDisabledWhileRunning(const TDisabledWhileRunning&) = delete;
    TDisabledWhileRunning& operator=(const TDisabledWhileRunning&) = delete;

    void KeepDisabled(QPushButton* button) {
        Buttons.erase(std::remove_if(Buttons.begin(), Buttons.end(), [button](const auto& b) { return b.first == button; }),
                      Buttons.end());
    }

private:
    std::vector<std::pair<QAction*, bool>> Items;
    std::vector<std::pair<QPushButton*, bool>> Buttons;
};

}  // namespace

int SearchPdb(const std::string& sequenceText, const std::string& lowerText, const std::string& upperText) {
    BlastSearch(sequenceText);
    const int lower = platform::StrToInt(lowerText);
    const int upper = platform::StrToInt(upperText);
    return ReadBlastResult(upper, lower);
}

TPdbCommands::TPdbCommands(TPdbPage& foot, QWidget* window, TControls controls)
    : Foot(foot), Window(window), Controls(controls) {}

void TPdbCommands::Create() {
    TDisabledWhileRunning running(Window, {Controls.CreateC1, Controls.UpdataU1},
                                  {Controls.ButtonPrepareNextStep, Controls.ButtonPredictNextStep});
    TBlastSetup(Foot).Create();
}

void TPdbCommands::Updata() {
    TDisabledWhileRunning running(Window, {Controls.CreateC1, Controls.UpdataU1},
                                  {Controls.ButtonPrepareNextStep, Controls.ButtonPredictNextStep});
    TBlastSetup(Foot).Updata();
}

void TPdbCommands::NextStep(TPreparePage& prepare, std::unique_ptr<TDatabase>& database,
                            const std::function<void()>& run) {
    // The hit list belongs to the last search; another target's, or none,
    // must not be fetched.
    Velmora::Require(prepare.TargetSearched,
                     "The target has not been searched in the PDB: choose \"PDB\" and press OK first.");
    TDisabledWhileRunning running(Window, {Controls.CreateC1, Controls.UpdataU1}, {Controls.ButtonPrepareNextStep});
    TPdbDownload(Foot).BuildTemplates(prepare.EditProteinStructureFileCount->Text());
    database = std::make_unique<TDatabase>(prepare.EditDatabasePath->Text());
    prepare.EditProteinStructureFileCount->SetText(platform::IntToStr(database->GetCount()));
    run();
    running.KeepDisabled(Controls.ButtonPrepareNextStep);
}
