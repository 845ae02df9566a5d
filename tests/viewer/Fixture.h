// Lumavue's window runs on a fresh copy of the shipped working directory, with
// a desktop that answers the open dialog at once.
#pragma once

#include "viewer/Main.h"

#include "support/QtSupport.h"
#include "support/TempDir.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class LumavueTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CopyShippedWorkdir(dir.Path());
        cwd = std::make_unique<testsupport::WorkingDirectory>(dir.Path());
    }
    void TearDown() override {
        form.reset();
        cwd.reset();
    }

    void Start(bool viewWithGL = false) { form = std::make_unique<TFormMain>(viewWithGL); }

    // The user presses "Load Protein File" and picks the entry in the dialog.
    void Load(const std::string& entry) {
        desktop.Files.push_back(entry);
        form->ButtonLoad->click();
    }

    // The shipped entry, by the full path the dialog gives.
    std::string ShippedEntry() const { return dir.File("Demo/1TRN_A.ent"); }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::WorkingDirectory> cwd;
    testsupport::FakeDesktop desktop;
    std::unique_ptr<TFormMain> form;
};
