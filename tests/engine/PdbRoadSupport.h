// Fixtures of the PDB road: a recording page, a working directory copied from
// the shipped one, real PDB chains from Debian packages (as entry files, as
// the archive's compressed ".Z" entries and as a FASTA database), and the
// archive tree an FTP test server serves.
#pragma once

#include "engine/Filetransform.h"
#include "engine/Pdbpage.h"
#include "engine/Protein.h"

#include "platform/Process.h"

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

// Runs a shell command line in `folder`; the test fails when it does.
inline void Shell(const std::string& command, const std::string& folder = std::string()) {
    platform::TRunResult r = platform::RunAndWait("sh", {"-c", command}, folder);
    ASSERT_TRUE(r.Started) << r.Error;
    ASSERT_EQ(r.ExitCode, 0) << command;
}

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

// A real chain: its entry file and the sequence the conversion reads from it.
struct Chain {
    std::string Id;        // "1A5Z"
    std::string ChainId;   // "A"
    std::string Entry;     // path of the uncompressed PDB entry
    std::string Sequence;
};

// Real entries from pymol-data and theseus-examples, unpacked into `folder`.
inline std::vector<Chain> RealChains(const testsupport::TempDir& folder) {
    const std::string ldh = "/usr/share/doc/theseus/examples/ldh/";
    struct Source {
        const char *Id, *ChainId, *Path;
    } sources[] = {
        {"1A5Z", "A", "1a5z_A.pdb.gz"}, {"1EZ4", "A", "1ez4_A.pdb.gz"}, {"1EZ4", "B", "1ez4_B.pdb.gz"},
        {"1CIV", "A", "1civ_A.pdb.gz"}, {"3AL1", "A", "/usr/share/pymol/test/dat/3al1.pdb"},
    };
    std::vector<Chain> chains;
    for (const Source& s : sources) {
        Chain c{s.Id, s.ChainId, folder.File(std::string(s.Id) + s.ChainId + ".pdb"), ""};
        const std::string path = s.Path[0] == '/' ? s.Path : ldh + s.Path;
        Shell(path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0 ? "gzip -dc '" + path + "' > '" + c.Entry + "'"
                                                                               : "cp '" + path + "' '" + c.Entry + "'");
        const std::string ccc = c.Entry + ".ccc";
        EXPECT_EQ(ConvertPdbEntry(c.Entry, ccc), TConvertResult::Converted) << c.Entry;
        c.Sequence = TProtein(ccc).GetSequence();
        chains.push_back(c);
    }
    return chains;
}

// The database as the BLAST distribution serves it: "gi" headers naming the
// archive entry, sequences wrapped at 60 letters.
inline std::string Fasta(const std::vector<Chain>& chains) {
    std::string text;
    int gi = 100;
    for (const Chain& c : chains) {
        text += ">gi|" + std::to_string(gi++) + "|pdb|" + c.Id + "|" + c.ChainId + " Chain " + c.ChainId + ", test\n";
        for (size_t i = 0; i < c.Sequence.size(); i += 60) text += c.Sequence.substr(i, 60) + "\n";
    }
    return text;
}

inline std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

const char* const EntryFolder = "pub/pdb/data/structures/all/pdb";

// Puts the chain's entry into the served archive tree as "pdb<id>.ent.Z",
// compressed by compress(1) as the archive holds it.
inline void ServeEntry(const testsupport::TempDir& root, const Chain& chain) {
    root.MakeFolder(EntryFolder);
    Shell("compress -c '" + chain.Entry + "' > '" + root.File(std::string(EntryFolder) + "/pdb" + Lower(chain.Id) +
                                                              ".ent.Z") + "'");
}

}  // namespace pdbroad
