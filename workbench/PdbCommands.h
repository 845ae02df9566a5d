// The PDB road as the main window runs it: the search of OK with the database
// option "PDB", the template folder that Next Step builds from the archive,
// and the menu "Blastp (&B)" with "Create (&C)" and "Updata (&U)". Each runs
// inside its handler and reports on the window's foot; the window takes no
// input meanwhile, and the commands that would start the road again are
// disabled so that the window shows what runs.
#pragma once

#include "engine/Database.h"
#include "engine/Pdbpage.h"

#include <functional>
#include <memory>
#include <string>

class QAction;
class QPushButton;
class QWidget;
class TPreparePage;

// OK with "PDB": searches the sequence text, then converts both identity
// bounds (the framework's conversion error for a malformed one) and returns
// the number of hits kept in the hit list for Next Step.
int SearchPdb(const std::string& sequenceText, const std::string& lowerText, const std::string& upperText);

class TPdbCommands {
public:
    struct TControls {
        QAction* CreateC1;
        QAction* UpdataU1;
        QPushButton* ButtonPrepareNextStep;
        QPushButton* ButtonPredictNextStep;
    };
    // `window` is repainted when the controls are disabled.
    TPdbCommands(TPdbPage& foot, QWidget* window, TControls controls);

    // The two menu commands. Both items and both Next Step buttons are
    // disabled while they run and are as before afterwards, whatever happens.
    void Create();
    void Updata();

    // Next Step with "PDB", for a target that OK searched: Next Step and the
    // Blastp items disabled before the first transfer, the kept entries
    // downloaded, unpacked and converted, `database` loaded anew from the
    // Database Directory and its count shown, then `run` (the prediction).
    // The items come back afterwards; Next Step stays disabled unless
    // something failed.
    void NextStep(TPreparePage& prepare, std::unique_ptr<TDatabase>& database, const std::function<void()>& run);

private:
    TPdbPage& Foot;
    QWidget* Window;
    TControls Controls;
};
