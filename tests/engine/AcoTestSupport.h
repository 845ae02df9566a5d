// Shared pieces of the prediction runs' tests: a page that records what a
// run writes, a working folder for a run, and the sliced-lattice option file
// as the settings dialog saves it.
#pragma once

#include "engine/Aco.h"

#include "support/TempDir.h"

#include <cmath>
#include <filesystem>

#include <map>
#include <string>
#include <vector>

namespace acotest {

struct BarState {
    int Min, Max, Position;
    bool operator==(const BarState& o) const { return Min == o.Min && Max == o.Max && Position == o.Position; }
};

class RecordingPage : public TRunPage {
public:
    void SetBar(TPageBar bar, int min, int max, int position) override {
        Bars[bar].push_back({min, max, position});
        Events.push_back("bar " + std::to_string(static_cast<int>(bar)) + " " + std::to_string(position));
    }
    void SetText(TPageEdit edit, const std::string& text) override {
        Texts[edit].push_back(text);
        Events.push_back("text " + std::to_string(static_cast<int>(edit)) + " " + text);
    }
    void AppendLine(TPageMemo memo, const std::string& line) override {
        Memos[memo].push_back(line);
        Events.push_back("line " + std::to_string(static_cast<int>(memo)) + " " + line);
    }

    void SetMemoText(TPageMemo memo, const std::string& text) override {
        Memos[memo] = {text};
        Events.push_back("memo " + std::to_string(static_cast<int>(memo)) + " " + text);
    }

    std::vector<int> Positions(TPageBar bar) const {
        std::vector<int> positions;
        auto it = Bars.find(bar);
        if (it != Bars.end())
            for (const BarState& s : it->second) positions.push_back(s.Position);
        return positions;
    }
    BarState Last(TPageBar bar) const { return Bars.at(bar).back(); }
    std::string Text(TPageEdit edit) const { return Texts.count(edit) ? Texts.at(edit).back() : std::string(); }
    std::vector<std::string> Lines(TPageMemo memo) const {
        return Memos.count(memo) ? Memos.at(memo) : std::vector<std::string>();
    }

    std::map<TPageBar, std::vector<BarState>> Bars;
    std::map<TPageEdit, std::vector<std::string>> Texts;
    std::map<TPageMemo, std::vector<std::string>> Memos;
    std::vector<std::string> Events;
};

// The shipped score matrices and an empty template folder "Data".
inline void PrepareRunFolder(const testsupport::TempDir& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir.File("ScoreMatrix"));
    for (const char* m : {"PAM-250.txt", "Blosum-62.txt"})
        fs::copy_file(testsupport::ShippedWorkdir() + "/ScoreMatrix/" + m, dir.File("ScoreMatrix/") + m);
    dir.MakeFolder("Data");
}

template <class Location>
double Distance(const Location& a, const Location& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The chain-model and search parameters of the settings dialog's defaults.
inline ACOParameters DefaultSearchParameters() {
    ACOParameters p;
    p.NumberSlice = 10;
    p.SliceStep = 0.1f;
    p.ResiduesDistance = 2.5f;
    p.FoldDirectionCount = 6;
    p.SquareDistance = false;
    p.PenaltyWithBoundary = false;
    p.PenaltyBoundary = 0.3f;
    p.DistanceUpperBound = 2.00f;
    p.DistanceLowerBound = 1.55f;
    p.Distance = 0.3f;
    p.HBoundScore = 1;
    p.Penalty = 3;
    p.PheromoneInitial = 1.0f;
    p.PheromoneIncreaseRate = 0.001f;
    p.PheromoneDecreaseRate = 0.99f;
    p.PheromoneLowerBound = 0.5f;
    return p;
}

// The 40 lines that "Default" followed by "Sure" writes.
inline std::vector<std::string> DefaultSettingLines() {
    return {".//ScoreMatrix//", "25", "2.5", "18", "1.8", "1", "1", "10", "10", "3", "3", "2", "0.2", "0",
            "1", "1", "3", "0.3", "200", "2.00", "155", "1.55", "3", "0.3", "1", "1", "50", "50", "10", "100",
            "1", "0.001", "99", "0.99", "10", "1.0", "5", "0.5", "8", "8"};
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

}  // namespace acotest
