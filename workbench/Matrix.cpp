#include "workbench/Matrix.h"

#include "platform/TextFile.h"
#include "ui/Guard.h"
#include "ui/Memo.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

TFormScoreMatrix* FormScoreMatrix = nullptr;

TFormScoreMatrix::TFormScoreMatrix(QWidget* owner) : ui::TDialog("View or Edit Score Matrix") {
    setParent(owner, windowFlags());
    setObjectName("FormScoreMatrix");
    auto* layout = new QVBoxLayout(this);
    MemoScoreMatrix = new ui::TMemo;
    MemoScoreMatrix->setObjectName("MemoScoreMatrix");
    MemoScoreMatrix->setAccessibleName("Score Matrix");
    MemoScoreMatrix->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MemoScoreMatrix->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoScoreMatrix->setMinimumSize(520, 360);
    layout->addWidget(MemoScoreMatrix, 1);
    ButtonSave = new QPushButton("Save");
    ButtonSave->setObjectName("ButtonSave");
    ButtonCancel = new QPushButton("Cancel");
    ButtonCancel->setObjectName("ButtonCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    ui::OnClick(ButtonSave, [this] { ButtonSaveClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormScoreMatrix::ButtonSaveClick() {
    if (!platform::WriteLinesAtomic(FileName, MemoScoreMatrix->Lines()))
        throw std::runtime_error("Cannot create file " + FileName);
    accept();
}
