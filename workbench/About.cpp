#include "workbench/About.h"

#include "ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormAbout* FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget* owner) : ui::TDialog("About", false) {
    setParent(owner, windowFlags());
    setObjectName("FormAbout");
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel("Velmora");
    name->setObjectName("LabelProductName");
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel("Version " VELMORA_VERSION);
    version->setObjectName("LabelVersion");
    version->setAlignment(Qt::AlignCenter);
    auto* what = new QLabel("Protein structure prediction workbench");
    what->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(what);
    layout->addSpacing(8);
    ButtonClose = new QPushButton("Close");
    ButtonClose->setObjectName("ButtonClose");
    DefaultButton = ButtonClose;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->setContentsMargins(32, 16, 32, 16);
    ui::OnClick(ButtonClose, [this] { ButtonCloseClick(); });
}
