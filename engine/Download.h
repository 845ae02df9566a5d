// The PDB download of the Prepare page's Next Step: every archive entry that
// the BLAST search kept is fetched from the structure archive's FTP server
// into `Temp`, "gzip.BAT" unpacks them and lists them in ".\Temp\filename.txt",
// and each listed entry is converted into the template ".\Data\" + id +
// ".pdb.ccc".
//
// The window's side: with the database option "PDB", Next Step disables
// itself and the Blastp menu items, constructs a TPdbDownload on the window's
// page and calls BuildTemplates with the text of the file-count edit; then it
// loads the template database from the Database Directory edit and shows its
// count. An error ends Next Step there.
#pragma once

#include "engine/Pdbpage.h"

#include <string>
#include <vector>

extern const char* const PdbEntryListFile;      // ".\Temp\filename.txt"
extern const char* const PdbUnpackBatchFile;    // "gzip.BAT"

// The structure archive's FTP server and the folder of its entries.
struct TPdbArchiveServer {
    std::string Host = "ftp.wwpdb.org";
    std::string EntryFolder = "/pub/pdb/data/structures/all/pdb";
};

class TPdbDownload {
public:
    explicit TPdbDownload(TPdbPage& page, TPdbArchiveServer server = TPdbArchiveServer());

    // Shows the gauge with the file count (the edit's text, converted: a text
    // that is no integer raises the framework's conversion error before any
    // download), fetches "pdb" + id + ".ent.Z" into `Temp` for each id of
    // ".\blast\file.txt" over a connection of its own, steps the gauge after
    // each, then runs "gzip.BAT" to its end. Words that are not four letters
    // or digits are skipped with a note in the status bar. The gauge stays
    // shown. An FTP error ends it with the entries fetched so far in `Temp`.
    void DownloadPdbFiles(const std::string& fileCountText);

    // Converts every entry named in ".\Temp\filename.txt" ("pdb" + id + ".ent")
    // into ".\Data\" + id + ".pdb.ccc"; other words and entries that do not
    // convert are passed over with a note in the status bar. Returns the number
    // converted.
    int ConvertDownloadedEntries();

    // Both, in this order; returns the number converted.
    int BuildTemplates(const std::string& fileCountText);

private:
    // Panel 1 := "Skipped:" and the words passed over, when there are any.
    void NoteSkipped(const std::vector<std::string>& skipped);

    TPdbPageWriter Writer;
    TPdbArchiveServer Server;
};
