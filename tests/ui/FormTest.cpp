#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Memo.h"

#include "support/QtSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A dialog with an edit, a memo, a combo box, OK (the default) and a second button.
struct Dialog {
    ui::TDialog dialog{"Test"};
    ui::TEdit* edit = new ui::TEdit("x");
    ui::TMemo* memo = new ui::TMemo;
    QComboBox* combo = new QComboBox;
    QPushButton* ok = new QPushButton("OK");
    QPushButton* other = new QPushButton("Other");
    int okClicks = 0, otherClicks = 0;
    Dialog() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, memo, combo, other, ok}) layout->addWidget(w);
        combo->addItems({"a", "b"});
        dialog.DefaultButton = ok;
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
    }
};

}  // namespace

TEST(Form, EnterClicksTheDefaultButtonExceptInMemosAndOnAFocusedButton) {
    Dialog d;
    ASSERT_TRUE(testsupport::ShowActive(&d.dialog));

    d.edit->setFocus();
    QTest::keyClick(d.edit, Qt::Key_Return);
    d.combo->setFocus();
    QTest::keyClick(d.combo, Qt::Key_Enter);
    EXPECT_EQ(d.okClicks, 2);

    d.memo->setFocus();
    QTest::keyClick(d.memo, Qt::Key_Return);
    EXPECT_EQ(d.okClicks, 2);
    EXPECT_EQ(d.memo->toPlainText(), "\n");

    d.other->setFocus();  // once focused, Qt would make it the default for good
    QTest::keyClick(d.other, Qt::Key_Return);
    EXPECT_EQ(d.otherClicks, 1);
    d.edit->setFocus();
    QTest::keyClick(d.edit, Qt::Key_Return);
    EXPECT_EQ(d.otherClicks, 1);
    EXPECT_EQ(d.okClicks, 3);

    d.ok->setEnabled(false);
    QTest::keyClick(d.edit, Qt::Key_Return);
    EXPECT_EQ(d.okClicks, 3);
    EXPECT_TRUE(d.dialog.isVisible());
}

TEST(Form, TimersKeepRunningBehindAModalDialog) {
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    ui::TDialog dialog("Modal");
    QTimer::singleShot(200, &dialog, [&] { dialog.reject(); });
    dialog.exec();
    EXPECT_GE(ticks, 5);
}

TEST(Application, NumbersKeepTheirPointWhateverTheUsersLocale) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 0.5);
    EXPECT_STREQ(text, "0.50");
    EXPECT_DOUBLE_EQ(std::strtod("2.5", nullptr), 2.5);
}

TEST(Form, AMemoClickRunsGuardedAfterTheSelectionIsMade) {
    testsupport::FakeDesktop desktop;
    ui::TMemo memo;
    memo.setPlainText("ACDEFGHIK");
    memo.show();
    std::vector<int> selections;
    memo.OnClick = [&] {
        selections.push_back(memo.textCursor().selectedText().size());
        throw std::runtime_error("click failed");
    };
    // A drag across the text: the handler sees what it selected.
    QWidget* text = memo.viewport();
    const int line = memo.fontMetrics().height() / 2 + 4;
    QTest::mousePress(text, Qt::LeftButton, {}, QPoint(4, line));
    QTest::mouseMove(text, QPoint(60, line));
    QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(60, line));
    QTest::mouseClick(text, Qt::RightButton, {}, QPoint(4, line));
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_GT(selections[0], 0);
    EXPECT_EQ(desktop.Errors, std::vector<std::string>{"click failed"});
}

TEST(Form, AnApplicationWithoutATitleGoesByItsExecutablesName) {
    const std::string title = ui::ApplicationTitle();
    ui::SetApplicationTitle("");
    QCoreApplication::setApplicationName(QString());  // back to Qt's default: the executable's name
    EXPECT_EQ(ui::ApplicationTitle(), "ui_tests");
    ui::SetApplicationTitle(title);
    EXPECT_EQ(ui::ApplicationTitle(), title);
}
