#include "engine/Download.h"

#include "engine/Blast.h"
#include "engine/Filetransform.h"
#include "engine/Pdbroad.h"

#include "platform/Convert.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/TextScan.h"

const char* const PdbEntryListFile = ".\\Temp\\filename.txt";
const char* const PdbUnpackBatchFile = "gzip.BAT";

namespace {

const char* const EntryFolder = ".\\Temp\\";
const char* const TemplateFolder = ".\\Data\\";

std::vector<std::string> Words(const std::string& name) {
    std::string content;
    platform::ReadTextFile(name, content);
    platform::TokenReader reader(content);
    std::vector<std::string> words;
    std::string word;
    while (reader.ReadWord(word)) words.push_back(word);
    return words;
}

bool SameIgnoringCase(const std::string& text, size_t at, const std::string& part) {
    return text.size() >= at + part.size() && platform::SameNameIgnoringCase(text.substr(at, part.size()), part);
}

// The id of an unpacked entry name "pdb" + id + ".ent"; empty for any other word.
std::string EntryId(const std::string& name) {
    if (name.size() != 11 || !SameIgnoringCase(name, 0, "pdb") || !SameIgnoringCase(name, 7, ".ent")) return "";
    const std::string id = name.substr(3, 4);
    return IsEntryId(id) ? id : std::string();
}

}  // namespace

TPdbDownload::TPdbDownload(TPdbPage& page, TPdbArchiveServer server) : Writer(page), Server(std::move(server)) {}

void TPdbDownload::NoteSkipped(const std::vector<std::string>& skipped) {
    if (skipped.empty()) return;
    std::string note = "Skipped:";
    for (const std::string& s : skipped) note += " " + s;
    Writer.SetStatusText(1, note);
}

void TPdbDownload::DownloadPdbFiles(const std::string& fileCountText) {
    std::vector<std::string> skipped;
    const TPdbBar gauge = TPdbBar::CGauge1;
    Writer.SetMax(gauge, platform::StrToInt(fileCountText));
    Writer.SetMin(gauge, 0);
    Writer.Show(gauge, true);
    int count = 0;
    for (const std::string& id : Words(BlastHitListFile)) {
        if (!IsEntryId(id)) {
            skipped.push_back("\"" + id + "\"");
            continue;
        }
        const std::string name = "pdb" + id + ".ent.Z";
        FetchByFtp(Writer, Server.Host, Server.EntryFolder, name, platform::JoinPath(EntryFolder, name));
        Writer.SetPosition(gauge, ++count);
        Writer.Repaint();
    }
    NoteSkipped(skipped);
    RemoveStaleFile(PdbEntryListFile);
    RunBatchFile(PdbUnpackBatchFile);
}

int TPdbDownload::ConvertDownloadedEntries() {
    std::vector<std::string> skipped;
    int converted = 0;
    for (const std::string& name : Words(PdbEntryListFile)) {
        const std::string id = EntryId(name);
        if (id.empty()) {
            skipped.push_back("\"" + name + "\"");
            continue;
        }
        const TConvertResult result = ConvertPdbEntry(platform::JoinPath(EntryFolder, name),
                                                      platform::JoinPath(TemplateFolder, id + ".pdb.ccc"));
        if (result == TConvertResult::Converted) {
            ++converted;
        } else {
            skipped.push_back(name + " (not converted)");
        }
    }
    NoteSkipped(skipped);
    return converted;
}

int TPdbDownload::BuildTemplates(const std::string& fileCountText) {
    DownloadPdbFiles(fileCountText);
    return ConvertDownloadedEntries();
}
