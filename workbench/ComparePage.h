// The Compare tab of the Report page: the prediction beside a reference
// structure of the same length, compared by their distance RMSD. The
// prediction is always taken afresh from "result.ccc".
#pragma once

#include "engine/Protein.h"
#include "ui/Desktop.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace ui {
class TMemo;
}

class TComparePage : public QWidget {
public:
    TComparePage();
    ~TComparePage() override;

    // Back to the state of a fresh page (Restart).
    void Reset();

    void ButtonLoadReferenceClick();
    void ButtonCalculateClick();

    // The prediction as "result.ccc" holds it, and the reference.
    std::unique_ptr<TProtein> PredictedProtein;
    std::unique_ptr<TProtein> ReferenceProtein;

    ui::TMemo* MemoPrediction;
    ui::TMemo* MemoReference;
    QPushButton* ButtonLoadReference;
    QPushButton* ButtonCalculate;
    QLabel* LabelRMSDScore;
    ui::TOpenFileRequest OpenDialog;
};
