// The BLAST side of the PDB road: the search of a target against the
// structure archive's sequences with the hits whose identity lies within a
// range kept in a list, and the two set-up commands that install BLAST+ and
// build the searched database pdbaa with its plain sequence list.
//
// The window's side: OK with the database option "PDB" calls BlastSearch with
// the sequence memo's text, converts the two identity edits and shows
// ReadBlastResult(upper, lower) as the file count. "Create (&C)" and
// "Updata (&U)" construct a TBlastSetup on the window's page and call Create
// or Updata; the menu items and Next Step stay disabled while they run.
#pragma once

#include "engine/Pdbpage.h"

#include <string>

extern const char* const BlastQueryFile;         // ".\blast\bpinput.txt"
extern const char* const BlastReportFile;        // ".\blast\bpoutput.txt"
extern const char* const BlastHitListFile;       // ".\blast\file.txt"
extern const char* const BlastDatabaseFile;      // ".//blast//pdbaa"
extern const char* const BlastSequenceListFile;  // ".//blast//pdb.txt"
extern const char* const BlastSearchBatchFile;   // "blastp.BAT"
extern const char* const BlastFormatBatchFile;   // "temp.BAT"

// Writes the sequence text and a line break to ".\blast\bpinput.txt" and runs
// "blastp.BAT" to its end, which leaves its report in ".\blast\bpoutput.txt".
// The old report is removed first. Raises EPdbRoadError when the query cannot
// be written, the batch file fails or leaves no report.
void BlastSearch(const std::string& sequenceText);

// Reads the hit list of the report, measures each hit's identity with the
// query against its sequence in ".\blast\pdb.txt" and writes the id of every
// hit with lower <= identity <= upper (percent), in lower case, one a line, to
// ".\blast\file.txt". Returns their number. Note the order: upper first.
// Raises EPdbRoadError only when the list cannot be written.
int ReadBlastResult(int upper, int lower);

// Identity of a hit: the longest common subsequence of the query and the
// hit's sequence over the query's length, times 100, computed in double and
// stored as float (3 of 5 gives exactly 60). 0 for an empty query. The query
// is compared in capitals (blastp ignores case; the sequences are capitals).
float BlastIdentity(const std::string& query, const std::string& sequence);

// What one line of the FASTA database adds to the sequence list: a header
// ('>') gives a line break and, when a third '|' lies among its first 30
// characters, the (up to) four characters after it and a line break; any
// other line is copied without its line break.
std::string SequenceListPiece(const std::string& fastaLine);

// The BLAST distribution's FTP server and what the set-up fetches from it.
// The archive is the current 64-bit Linux BLAST+; its name changes with each
// release.
struct TBlastServer {
    std::string Host = "ftp.ncbi.nlm.nih.gov";
    std::string ArchiveFolder = "/blast/executables/blast+/LATEST";
    std::string ArchiveName = "ncbi-blast-2.17.0+-x64-linux.tar.gz";
    std::string DatabaseFolder = "/blast/db/FASTA";
    std::string DatabaseName = "pdbaa.gz";
};

class TBlastSetup {
public:
    explicit TBlastSetup(TPdbPage& page, TBlastServer server = TBlastServer());

    // Create (&C): gauge shown, InstallBlast, RenewBlastDatabase, the message
    // "Blasp Created!", gauge hidden.
    void Create();
    // Updata (&U): gauge shown, RenewBlastDatabase, "Blasp Updata Finish!",
    // gauge hidden.
    void Updata();

    // Downloads the BLAST+ archive into `blast`, unpacks it there with tar and
    // removes it. The batch files then use its programs before those on the
    // PATH.
    void InstallBlast();
    // Downloads pdbaa.gz into `Temp`, unpacks it with gzip, copies it to
    // ".//blast//pdbaa", builds ".//blast//pdb.txt" from it and has "temp.BAT"
    // prepare it for blastp. Both files are written under temporary names and
    // renamed at the end, so a failure before leaves the old ones as they were.
    void RenewBlastDatabase();

private:
    TPdbPageWriter Writer;
    TBlastServer Server;
};
