// What the BLAST set-up and the PDB downloads share: their error, the check
// of an archive entry id, running an external step to its end, and fetching
// one file over a connection of its own.
#pragma once

#include "engine/Pdbpage.h"

#include <stdexcept>
#include <string>
#include <vector>

// A step of the PDB road that failed; the command ends and the error box shows it.
class EPdbRoadError : public std::runtime_error {
public:
    explicit EPdbRoadError(const std::string& message) : std::runtime_error(message) {}
};

// Exactly four ASCII letters or digits: the only words of the list files that
// may become file names or remote paths.
bool IsEntryId(const std::string& word);

// Runs `program` with `arguments` in `folder` (the working directory when
// empty, otherwise resolved like every file name) and waits for its end.
// Raises EPdbRoadError when it cannot start or ends with another code than 0.
void RunToEnd(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder);

// Runs a batch file of the working directory ("blastp.BAT") with sh, in the
// working directory, and waits for it. `searchFirst` (a folder name, may be
// empty) is put before the PATH the batch file sees. Raises EPdbRoadError
// when the file is missing, cannot start or fails.
void RunBatchFile(const std::string& name, const std::string& searchFirst = std::string());

// One connection of its own: connect as guest, binary transfers, change to
// `folder`, download `name` into `localPath`, disconnect. Every packet goes
// to the writer's byte progress. FTP failures raise platform::EFtpError.
void FetchByFtp(TPdbPageWriter& writer, const std::string& host, const std::string& folder, const std::string& name,
                const std::string& localPath);

// Removes a file the next step will write, so an old one is never taken for
// its output. Raises EPdbRoadError when it exists and cannot be removed.
void RemoveStaleFile(const std::string& name);
