#include "workbench/Color.h"

#include "platform/Convert.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/TextScan.h"
#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "ui/Shape.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

const char* const ColorFile = "setting\\color.txt";
const char* const DefaultColorFile = "Setting\\default_color.txt";
TFormColor* FormColor = nullptr;

namespace {

// Far more than a table of a few dozen colours needs.
constexpr size_t LongestColorFile = 64 * 1024;
constexpr char AminoAcids[] = "ACDEFGHIKLMNPQRSTVWY";
constexpr int SwatchSize = 33;

// The swatches' colours until the colour file is read: the factory colours.
constexpr int DesignedColors[TFormColor::ColorCount] = {
    15570276, 42495,  16748574, 13158600, 59110,    658150,   658150,  11153970, 15461355, 13795970, 1016335, 16734740,
    1016335,  59110,  14474240, 8558300,  14474240, 16734740, 38650,   38650,    1016335,  11819700, 11153970};

}  // namespace

TFormColor::TFormColor(QWidget* owner) : ui::TDialog("Color Setting") {
    setParent(owner, windowFlags());
    setObjectName("FormColor");

    auto swatch = [this](int index, const QString& name, const QString& letter) {
        auto* s = new ui::TShape;
        s->setObjectName(name);
        s->setFixedSize(SwatchSize, SwatchSize);
        s->SetBrushColor(DesignedColors[index]);
        s->setAccessibleName(letter + " colour");
        s->OnMouseDown = [this, s] { ShapeOneMouseDown(s); };
        Shapes[static_cast<size_t>(index)] = s;
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        auto* label = new QLabel(letter);
        label->setAlignment(Qt::AlignCenter);
        cell->addWidget(label);
        cell->addWidget(s, 0, Qt::AlignHCenter);
        return cell;
    };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* one = new QGroupBox(" One Color ");
    one->setObjectName("GroupBox2");
    auto* oneRow = new QHBoxLayout(one);
    oneRow->addLayout(swatch(0, "ShapeOne", "#"));
    auto* two = new QGroupBox(" Two Color ");
    two->setObjectName("GroupBox3");
    auto* twoRow = new QHBoxLayout(two);
    twoRow->addLayout(swatch(1, "ShapeTwoH", "H"));
    twoRow->addLayout(swatch(2, "ShapeTwoP", "P"));
    top->addWidget(one);
    top->addWidget(two);
    top->addStretch(1);
    layout->addLayout(top);

    auto* multi = new QGroupBox(" Multi Color ");
    multi->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(multi);
    for (int i = 0; i < 20; ++i) {
        const QString letter{QChar(AminoAcids[i])};
        grid->addLayout(swatch(3 + i, "Shape" + letter, letter), i / 10, i % 10);
    }
    layout->addWidget(multi);

    ButtonApply = new QPushButton("Apply");
    ButtonApply->setObjectName("ButtonApply");
    ButtonLoadDefault = new QPushButton("Load Default");
    ButtonLoadDefault->setObjectName("ButtonLoadDefault");
    ButtonCancel = new QPushButton("Cancel");
    ButtonCancel->setObjectName("ButtonCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonApply);
    buttons->addWidget(ButtonLoadDefault);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    ui::OnClick(ButtonApply, [this] { ButtonApplyClick(); });
    ui::OnClick(ButtonLoadDefault, [this] { ButtonLoadDefaultClick(); });
    ui::OnClick(ButtonCancel, [this] { ButtonCancelClick(); });
    // However the dialog closes, the unapplied changes go.
    connect(this, &QDialog::finished, this, [this] { ui::Guarded([this] { FormClose(); }); });

    LoadColors();
}

bool TFormColor::LoadColors() {
    std::string content;
    try {
        if (!platform::ReadTextFile(ColorFile, content, LongestColorFile)) return false;
    } catch (const platform::ETextFileTooLarge&) {
        return false;  // no colour table is that long: as good as unreadable
    }
    platform::TokenReader reader(content);
    int read = 0;
    int color;
    while (read < ColorCount && reader.ReadInt(color)) Shapes[static_cast<size_t>(read++)]->SetBrushColor(color);
    return read == ColorCount;
}

bool TFormColor::SaveColors() {
    std::vector<std::string> lines;
    for (ui::TShape* s : Shapes) lines.push_back(platform::IntToStr(s->BrushColor()));
    return platform::WriteLinesAtomic(ColorFile, lines);
}

void TFormColor::FormClose() { LoadColors(); }

void TFormColor::ButtonApplyClick() {
    if (!SaveColors())
        ui::ShowMessage("The colours could not be saved: " + platform::ResolvePath(ColorFile) +
                            " cannot be written. The view uses them until the program ends.",
                        ui::TMsgKind::Error);
    if (OnApply) OnApply();
}

void TFormColor::ButtonCancelClick() { close(); }

void TFormColor::ButtonLoadDefaultClick() {
    std::string factory;
    if (!platform::ReadTextFile(DefaultColorFile, factory, LongestColorFile)) {
        ui::ShowMessage("The factory colours could not be loaded: " + platform::ResolvePath(DefaultColorFile) +
                            " cannot be read.",
                        ui::TMsgKind::Error);
    } else if (!platform::WriteTextFileAtomic(ColorFile, factory)) {
        ui::ShowMessage("The factory colours could not be loaded: " + platform::ResolvePath(ColorFile) +
                            " cannot be written.",
                        ui::TMsgKind::Error);
    }
    LoadColors();
}

void TFormColor::ShapeOneMouseDown(ui::TShape* shape) {
    int chosen;
    if (ui::Desktop().ChooseColor(shape->BrushColor(), chosen)) shape->SetBrushColor(chosen);
}
