// What the tests of the PDB road serve and search: real PDB chains from
// Debian packages (as entry files, as the archive's compressed ".Z" entries
// and as a FASTA database), the BLAST distribution's tree with a Linux BLAST+
// archive made from Debian's programs, and a searchable database in a
// working directory. For the engine's tests and the window's alike.
#pragma once

#include "engine/Blast.h"
#include "engine/Filetransform.h"
#include "engine/Protein.h"

#include "platform/Process.h"
#include "platform/TextFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdbroad {

// Runs a shell command line in `folder`; the test fails when it does.
inline void Shell(const std::string& command, const std::string& folder = std::string()) {
    platform::TRunResult r = platform::RunAndWait("sh", {"-c", command}, folder);
    ASSERT_TRUE(r.Started) << r.Error;
    ASSERT_EQ(r.ExitCode, 0) << command;
}

// A real chain: its entry file and the sequence the conversion reads from it.
struct Chain {
    std::string Id;        // "1A5Z"
    std::string ChainId;   // "A"
    std::string Entry;     // path of the uncompressed PDB entry
    std::string Sequence;
};

// Real entries from pymol-data and theseus-examples, unpacked into `folder`:
// 1A5Z A, 1EZ4 A, 1EZ4 B (lactate dehydrogenases), 1CIV A (a malate
// dehydrogenase) and 3AL1 (a short peptide), in this order.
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

// The BLAST distribution's tree: a Linux BLAST+ archive made from Debian's
// programs, and the FASTA database pdbaa.gz.
struct BlastServerTree {
    testsupport::TempDir Root, Stage;
    TBlastServer Settings;
    explicit BlastServerTree(const std::string& fasta) {
        const std::string release = "ncbi-blast-2.17.0+";
        Stage.MakeFolder(release + "/bin");
        Root.MakeFolder("blast/executables/blast+/LATEST");
        Root.MakeFolder("blast/db/FASTA");
        Shell("cp /usr/bin/blastp /usr/bin/makeblastdb /usr/bin/blast_formatter '" + Stage.File(release + "/bin") +
              "' && tar -czf '" + Root.File("blast/executables/blast+/LATEST/" + Settings.ArchiveName) + "' -C '" +
              Stage.Path() + "' " + release);
        Stage.Write("pdbaa", fasta);
        Shell("gzip -c pdbaa > '" + Root.File("blast/db/FASTA/pdbaa.gz") + "'", Stage.Path());
    }
};

// What "Updata (&U)" leaves in the working directory `workdir`, made here at
// once: blast/pdbaa prepared for blastp, and its sequence list blast/pdb.txt.
inline void InstallSearchDatabase(const testsupport::TempDir& workdir, const std::vector<Chain>& chains) {
    workdir.Write("blast/pdbaa", Fasta(chains));
    Shell("./formatdb -i pdbaa -p T -o T", workdir.File("blast"));
    std::string list;
    for (const std::string& line : platform::SplitLines(Fasta(chains))) list += SequenceListPiece(line);
    workdir.Write("blast/pdb.txt", list + "\n");
}

}  // namespace pdbroad
