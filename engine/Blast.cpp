#include "engine/Blast.h"

#include "engine/Pdbroad.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <vector>

const char* const BlastQueryFile = ".\\blast\\bpinput.txt";
const char* const BlastReportFile = ".\\blast\\bpoutput.txt";
const char* const BlastHitListFile = ".\\blast\\file.txt";
const char* const BlastDatabaseFile = ".//blast//pdbaa";
const char* const BlastSequenceListFile = ".//blast//pdb.txt";
const char* const BlastSearchBatchFile = "blastp.BAT";
const char* const BlastFormatBatchFile = "temp.BAT";

namespace {

const char* const BlastFolder = ".//blast";
const char* const TempFolder = "Temp";
const char* const DatabaseDownload = ".//Temp//pdbaa.gz";
const char* const DatabaseUnpacked = ".//Temp//pdbaa";
const char* const FormatCommands = "cd blast\nformatdb -i pdbaa -p T -o T";

// Header characters searched for the third bar.
const size_t HeaderScan = 30;
// Lines between two steps of ProgressBarMain while the database is copied and listed.
const long LinesPerStep = 35000;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string FirstLine(const std::string& name) {
    std::vector<std::string> lines;
    if (!platform::ReadLines(name, lines) || lines.empty()) return std::string();
    return lines.front();
}

// pdb.txt in memory, with the first line whose first four characters are a
// given id: the line a scan from the top would stop at.
class TSequenceList {
public:
    explicit TSequenceList(const std::string& name) {
        platform::ReadLines(name, Lines);
        for (size_t i = 0; i < Lines.size(); ++i)
            if (Lines[i].size() >= 4) First.emplace(Lines[i].substr(0, 4), i);
    }
    // False when no line starts with the id. An ID line that ends the file
    // has an empty sequence.
    bool Find(const std::string& id, std::string& sequence) const {
        auto it = First.find(id);
        if (it == First.end()) return false;
        sequence = it->second + 1 < Lines.size() ? Lines[it->second + 1] : std::string();
        return true;
    }

private:
    std::vector<std::string> Lines;
    std::unordered_map<std::string, size_t> First;
};

// Every line of a file of any size, CR LF or LF, whatever its length.
bool ForEachLine(const std::string& name, const std::function<void(const std::string&)>& take) {
    std::FILE* in = platform::OpenFile(name, "rb");
    if (!in) return false;
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t length;
    std::string line;
    while ((length = getline(&buffer, &capacity, in)) >= 0) {
        line.assign(buffer, static_cast<size_t>(length));
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        take(line);
    }
    std::free(buffer);
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

// A file written under a temporary name beside its place and renamed into it
// by Commit; dropped when the object goes without Commit.
class TReplacement {
public:
    explicit TReplacement(const std::string& name)
        : Name(name), Target(platform::ResolvePath(name)), Temporary(Target + ".new") {
        Out = std::fopen(Temporary.c_str(), "wb");
        if (!Out) throw EPdbRoadError("The file " + Quoted(Name) + " cannot be written.");
    }
    ~TReplacement() {
        if (Out) std::fclose(Out);
        if (!Committed) std::remove(Temporary.c_str());
    }
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    void Write(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), Out) != text.size()) Failed = true;
    }
    // The complete file, still under its temporary name; readable once closed.
    const std::string& Written() {
        Close();
        return Temporary;
    }
    void Commit() {
        Close();
        if (std::rename(Temporary.c_str(), Target.c_str()) != 0)
            throw EPdbRoadError("The file " + Quoted(Name) + " cannot be replaced.");
        Committed = true;
    }

private:
    void Close() {
        if (!Out) return;
        if (std::fclose(Out) != 0) Failed = true;
        Out = nullptr;
        if (Failed) throw EPdbRoadError("The file " + Quoted(Name) + " cannot be written.");
    }

    std::string Name, Target, Temporary;
    std::FILE* Out = nullptr;
    bool Failed = false;
    bool Committed = false;
};

}  // namespace

void BlastSearch(const std::string& sequenceText) {
    RemoveStaleFile(BlastReportFile);
    if (!platform::WriteTextFileAtomic(BlastQueryFile, sequenceText + "\n"))
        throw EPdbRoadError("The query file " + Quoted(BlastQueryFile) + " cannot be written.");
    RunBatchFile(BlastSearchBatchFile);
    if (!platform::FileExists(BlastReportFile))
        throw EPdbRoadError(Quoted(BlastSearchBatchFile) + " left no report in " + Quoted(BlastReportFile) + ".");
}

float BlastIdentity(const std::string& query, const std::string& sequence) {
    const size_t lq = query.size();
    if (lq == 0) return 0.0f;
    // Two rows of the common-subsequence table: row i+1 from row i.
    std::vector<int> previous(sequence.size() + 1, 0), current(sequence.size() + 1, 0);
    for (size_t i = 0; i < lq; ++i) {
        const char q = Upper(query[i]);
        for (size_t j = 0; j < sequence.size(); ++j)
            current[j + 1] = q == sequence[j] ? previous[j] + 1 : std::max(current[j], previous[j + 1]);
        std::swap(previous, current);
    }
    const double identity = static_cast<double>(previous[sequence.size()]) / static_cast<double>(lq) * 100.0;
    return static_cast<float>(identity);
}

int ReadBlastResult(int upper, int lower) {
    const std::string query = FirstLine(BlastQueryFile);
    std::vector<std::string> report;
    platform::ReadLines(BlastReportFile, report);

    size_t line = 0;
    while (line < report.size() && report[line].compare(0, 3, "pdb") != 0) ++line;
    std::string hits;
    int count = 0;
    if (line < report.size()) {
        const TSequenceList list(BlastSequenceListFile);
        for (; line < report.size() && (report[line].empty() || report[line][0] != '>'); ++line) {
            if (report[line].size() < 8) continue;
            const std::string id = report[line].substr(4, 4);
            std::string sequence;
            if (!list.Find(id, sequence)) continue;
            const double identity = BlastIdentity(query, sequence);
            if (lower <= identity && identity <= upper) {
                for (char c : id) hits += Lower(c);
                hits += "\n";
                ++count;
            }
        }
    }
    if (!platform::WriteTextFileAtomic(BlastHitListFile, hits))
        throw EPdbRoadError("The hit list " + Quoted(BlastHitListFile) + " cannot be written.");
    return count;
}

std::string SequenceListPiece(const std::string& fastaLine) {
    if (fastaLine.empty() || fastaLine[0] != '>') return fastaLine;
    std::string piece = "\n";
    int bars = 0;
    for (size_t i = 0; i < std::min(fastaLine.size(), HeaderScan); ++i) {
        if (fastaLine[i] == '|' && ++bars == 3) {
            piece += fastaLine.substr(i + 1, 4) + "\n";
            break;
        }
    }
    return piece;
}

TBlastSetup::TBlastSetup(TPdbPage& page, TBlastServer server) : Writer(page), Server(std::move(server)) {}

void TBlastSetup::Create() {
    Writer.Show(TPdbBar::CGauge1, true);
    InstallBlast();
    RenewBlastDatabase();
    Writer.ShowMessage("Blasp Created!");
    Writer.Show(TPdbBar::CGauge1, false);
}

void TBlastSetup::Updata() {
    Writer.Show(TPdbBar::CGauge1, true);
    RenewBlastDatabase();
    Writer.ShowMessage("Blasp Updata Finish!");
    Writer.Show(TPdbBar::CGauge1, false);
}

void TBlastSetup::InstallBlast() {
    const std::string archive = platform::JoinPath(BlastFolder, Server.ArchiveName);
    FetchByFtp(Writer, Server.Host, Server.ArchiveFolder, Server.ArchiveName, archive);
    Writer.SetStatus("Install...", " ");
    try {
        RunToEnd("tar", {"-xzf", Server.ArchiveName}, BlastFolder);
    } catch (...) {
        std::remove(platform::ResolvePath(archive).c_str());
        throw;
    }
    Writer.Wait(5000);
    std::remove(platform::ResolvePath(archive).c_str());
}

void TBlastSetup::RenewBlastDatabase() {
    FetchByFtp(Writer, Server.Host, Server.DatabaseFolder, Server.DatabaseName, DatabaseDownload);
    Writer.SetStatus("Renew...", " ");
    const TPdbBar bar = TPdbBar::ProgressBarMain;
    Writer.Show(bar, true);
    Writer.SetMax(bar, 20);
    Writer.SetMin(bar, 0);
    Writer.SetPosition(bar, 0);

    RemoveStaleFile(DatabaseUnpacked);
    RunToEnd("gzip", {"-d", "pdbaa.gz"}, TempFolder);
    Writer.SetPosition(bar, 1);
    Writer.Wait(1000);
    Writer.SetPosition(bar, 2);
    Writer.Wait(1000);

    long lines = 0;
    auto step = [&] {
        if (++lines % LinesPerStep == 0) Writer.AddPosition(bar, 1);
    };
    TReplacement database(BlastDatabaseFile);
    if (!ForEachLine(DatabaseUnpacked, [&](const std::string& line) {
            database.Write(line + "\n");
            step();
        }))
        throw EPdbRoadError("The unpacked database " + Quoted(DatabaseUnpacked) + " cannot be read.");
    Writer.SetPosition(bar, 6);

    TReplacement list(BlastSequenceListFile);
    lines = 0;
    if (!ForEachLine(database.Written(), [&](const std::string& line) {
            list.Write(SequenceListPiece(line));
            step();
        }))
        throw EPdbRoadError("The new database " + Quoted(BlastDatabaseFile) + " cannot be read.");
    list.Write("\n");
    database.Commit();
    list.Commit();

    std::remove(platform::ResolvePath(DatabaseUnpacked).c_str());
    std::remove(platform::ResolvePath(DatabaseDownload).c_str());
    Writer.SetPosition(bar, 10);

    if (!platform::WriteTextFileAtomic(BlastFormatBatchFile, FormatCommands))
        throw EPdbRoadError("The batch file " + Quoted(BlastFormatBatchFile) + " cannot be written.");
    try {
        // temp.BAT's formatdb is the wrapper in `blast` that runs makeblastdb.
        RunBatchFile(BlastFormatBatchFile, BlastFolder);
    } catch (...) {
        std::remove(platform::ResolvePath(BlastFormatBatchFile).c_str());
        throw;
    }
    for (int i = 0; i < 10; ++i) {
        Writer.Wait(1000);
        Writer.AddPosition(bar, 1);
    }
    std::remove(platform::ResolvePath(BlastFormatBatchFile).c_str());
    Writer.Show(bar, false);
}
