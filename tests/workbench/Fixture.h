// The workbench's windows run on a fresh copy of the shipped working
// directory, with the 3-D view made without GL and a desktop that answers at
// once.
#pragma once

#include "platform/TextFile.h"
#include "ui/Edit.h"
#include "workbench/Main.h"

#include "support/QtSupport.h"
#include "support/TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CopyShippedWorkdir(dir.Path());
        cwd = std::make_unique<testsupport::WorkingDirectory>(dir.Path());
        ViewportWithGL = false;
    }
    void TearDown() override {
        DestroyForms();
        cwd.reset();
    }

    void Start() { CreateForms(); }

    std::vector<std::string> Lines(const std::string& name) const {
        std::vector<std::string> lines;
        EXPECT_TRUE(platform::ReadLines(name, lines)) << name;
        return lines;
    }
    void WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        dir.Write(name, text);
    }

    // Moves the focus into the edit, types the text and moves the focus to
    // `next`, a control of the same window.
    void TypeAndLeave(ui::TEdit* edit, const std::string& text, QWidget* next) {
        ASSERT_TRUE(testsupport::ShowActive(edit->window()));
        edit->setFocus(Qt::TabFocusReason);
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
        next->setFocus(Qt::TabFocusReason);
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::WorkingDirectory> cwd;
    testsupport::FakeDesktop desktop;
};
