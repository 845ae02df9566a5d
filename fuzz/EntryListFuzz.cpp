// The list files of the PDB road: ".\Temp\filename.txt", the entries that
// "gzip.BAT" unpacked, each converted into a template of ".\Data\"; and the
// hit list ".\blast\file.txt" the downloads read. A word must never become a
// file outside those folders.
#include "FuzzSupport.h"

#include "engine/Download.h"
#include "engine/Pdbroad.h"

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

class TSilentPage : public TPdbPage {
public:
    void SetStatusText(int, const std::string& text) override { Status = text; }
    void SetBar(TPdbBar, int, int, int) override {}
    void ShowBar(TPdbBar, bool) override {}
    void Repaint() override {}
    void Wait(int) override {}
    void ShowMessage(const std::string&) override {}
    std::string Status;
};

// The scratch folder's files, Data aside.
std::vector<std::string> Outside() {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator("."))
        if (e.path().string().rfind("./Data", 0) != 0) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InScratch here;
    static const bool made = [] {
        // A real entry in the folder, under its archive name and another
        // spelling; its first residues only, so that a list naming it many
        // times still runs fast.
        const std::string whole = fuzz::ReadFile(VELMORA_SOURCE_DIR "/workdir/Demo/1TRN_A.ent");
        std::string entry;
        int atoms = 0;
        for (const std::string& line : fuzz::Split(whole, '\n', 100000)) {
            if (line.rfind("ATOM", 0) == 0 && ++atoms > 40) break;
            entry += line + "\n";
        }
        fuzz::WriteFile("Temp/pdb1trn.ent", entry);
        fuzz::WriteFile("Temp/PDB1AN1.ENT", entry);
        fuzz::WriteFile("blast/file.txt", "1trn\n");
        return true;
    }();
    (void)made;
    fs::remove_all("Data");
    fs::create_directory("Data");
    fuzz::WriteFile("Temp/filename.txt", fuzz::Text(data, size));
    const std::vector<std::string> before = Outside();

    TSilentPage page;
    TPdbDownload download(page);
    const int converted = download.ConvertDownloadedEntries();
    fuzz::Check(converted >= 0, "a negative count");
    int templates = 0;
    static const std::regex TemplateName("[A-Za-z0-9]{4}\\.pdb\\.ccc");
    for (const auto& e : fs::directory_iterator("Data")) {
        fuzz::Check(std::regex_match(e.path().filename().string(), TemplateName),
                    "a template with another name: " + e.path().string());
        ++templates;
    }
    fuzz::Check(templates <= converted, "more templates than conversions");
    fuzz::Check(Outside() == before, "a file outside Data was written or removed");
    return 0;
}
