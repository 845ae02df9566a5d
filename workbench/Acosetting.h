// The settings dialog of the sliced-lattice prediction and its file
// ".//Setting//ACOSetting.txt" (40 lines), which is the only link between the
// dialog and the prediction: the run reads the file, never the dialog.
#pragma once

#include "engine/Acosettingfile.h"
#include "ui/Form.h"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace ui {
class TEdit;
class TTrackBar;
class TTrackEditPair;
}  // namespace ui


// The pair names (TFormACOSetting::ResiduesDistance, ...) are the file's.
class TFormACOSetting : public ui::TDialog, public TACOSetting {
public:
    explicit TFormACOSetting(QWidget* owner = nullptr);
    ~TFormACOSetting() override;

    // Reloads the controls from the file, then runs the dialog.
    int ShowModal();

    void FormShow();
    void ButtonSureClick();
    void ButtonACODefaultClick();

    ui::TTrackBar* TrackBar(TPair pair) const;
    ui::TEdit* Edit(TPair pair) const;
    ui::TTrackEditPair& Pair(TPair pair) const { return *pairs_[pair]; }

    QComboBox* ComboBoxFoldDirection;
    QCheckBox* CheckBoxSquareDistance;
    QCheckBox* CheckBoxPenaltyBoundary;
    QPushButton* ButtonACODefault;
    QPushButton* ButtonSure;

private:
    std::vector<std::unique_ptr<ui::TTrackEditPair>> pairs_;
};

extern TFormACOSetting* FormACOSetting;

// A missing file leaves the controls as they are; a short or damaged one
// applies what it can and says so (the rest keep the values they had).
void LoadACOSetting(TFormACOSetting& form);
// Writes the file whole; false when it could not be written.
bool SaveACOSetting(TFormACOSetting& form);
void DefaultACOSetting(TFormACOSetting& form);
