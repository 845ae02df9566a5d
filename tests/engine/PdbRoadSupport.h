// Fixtures of the PDB road's engine tests: a recording page and a working
// directory copied from the shipped one; the chains, the served trees and the
// search database come from support/PdbArchive.h.
#pragma once

#include "engine/Pdbpage.h"

#include "support/PdbArchive.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pdbroad {

class RecordedPage : public TPdbPage {
public:
    struct Bar {
        int Min = 0, Max = 100, Position = 0;
        bool Visible = false;
        std::vector<int> Positions;  // each position the bar moved to, in order
        std::vector<bool> Shown;     // each ShowBar
    };

    void SetStatusText(int panel, const std::string& text) override { Status[panel].push_back(text); }
    void SetBar(TPdbBar bar, int min, int max, int position) override {
        Bar& b = Of(bar);
        EXPECT_LE(min, position);
        EXPECT_LE(position, max);
        b.Min = min;
        b.Max = max;
        if (b.Positions.empty() || b.Positions.back() != position) b.Positions.push_back(position);
        b.Position = position;
    }
    void ShowBar(TPdbBar bar, bool visible) override {
        Of(bar).Visible = visible;
        Of(bar).Shown.push_back(visible);
    }
    void Repaint() override { ++Repaints; }
    void Wait(int milliseconds) override { Waits.push_back(milliseconds); }
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }

    Bar& Of(TPdbBar bar) { return Bars[static_cast<int>(bar)]; }
    std::string LastStatus(int panel) const { return Status[panel].empty() ? "" : Status[panel].back(); }
    bool SaidStatus(int panel, const std::string& text) const {
        for (const std::string& s : Status[panel])
            if (s == text) return true;
        return false;
    }

    std::vector<std::string> Status[2];
    Bar Bars[2];
    std::vector<int> Waits;
    std::vector<std::string> Messages;
    int Repaints = 0;
};

// A copy of the shipped working directory, current while the object lives.
struct Workdir {
    testsupport::TempDir Dir;
    std::unique_ptr<testsupport::WorkingDirectory> Current;
    Workdir() {
        testsupport::CopyShippedWorkdir(Dir.Path());
        Current = std::make_unique<testsupport::WorkingDirectory>(Dir.Path());
    }
    std::string File(const std::string& name) const { return Dir.File(name); }
    std::string Read(const std::string& name) const { return Dir.Read(name); }
    void Write(const std::string& name, const std::string& text) const { Dir.Write(name, text); }
};

}  // namespace pdbroad
