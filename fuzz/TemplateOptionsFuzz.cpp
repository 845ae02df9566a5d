// The template path's option file "Setting\PSetting.txt": read line by line as
// the Prepare page applies it (radio indices, edits, track-bar positions, the
// curve-fitting tick), its damage message, and the options a run is then
// given, through the run's own checks.
#include "FuzzSupport.h"

#include "engine/Database.h"
#include "engine/Prediction.h"
#include "engine/Runinput.h"
#include "platform/Convert.h"
#include "platform/Optionlines.h"

namespace {

// The edit texts the page converts when a run starts: crossover rate,
// mutation rate, generations. What the file gave replaces the defaults.
struct TEdits {
    std::string CrossoverRate = "0.80", MutationRate = "0.05", Generations = "50";
    int CurvePoints = 50;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = fuzz::ScratchFile("Setting/PSetting.txt");
    fuzz::WriteFile(name, fuzz::Text(data, size));

    platform::TOptionLines lines;
    if (!lines.Load(name)) fuzz::Fail("an existing option file does not load");
    std::string text;
    int value;
    bool ticked;
    TEdits edits;
    lines.Index(1, 2, value);
    lines.Index(2, 3, value);
    for (int line : {3, 4, 5}) lines.Text(line, text);
    lines.Index(6, 2, value);
    lines.Index(7, 2, value);
    for (int line = 8; line < 18; line += 2) {
        if (lines.Integer(line, value) && line == 16) edits.CurvePoints = value;
        if (!lines.Text(line + 1, text)) continue;
        if (line == 10) edits.Generations = text;
        if (line == 12) edits.CrossoverRate = text;
        if (line == 14) edits.MutationRate = text;
    }
    lines.Flag(18, ticked);
    for (int line : lines.Damaged()) fuzz::Check(line >= 1 && line <= 18, "a damaged line that was never read");
    if (!lines.Damaged().empty())
        fuzz::Check(!platform::DamagedFileMessage(name, lines.Damaged(), "Defaults.").empty(), "no damage message");

    TPredictionOptions options;
    try {
        options.FoldCrossoverRate = static_cast<float>(platform::StrToFloat(edits.CrossoverRate));
        options.FoldMutationRate = static_cast<float>(platform::StrToFloat(edits.MutationRate));
        options.FoldGenerations = platform::StrToInt(edits.Generations);
    } catch (const platform::EConvertError&) {
        return 0;
    }
    options.CurvePoints = edits.CurvePoints;
    static const std::string templates = [] {
        fuzz::WriteFile(fuzz::ScratchFile("Data/1ABC_A.ccc"), "GAVLI\n\n0 0 0\n3.8 0 0\n7.6 0 0\n11.4 0 0\n15.2 0 0\n");
        return fuzz::ScratchFile("Data");
    }();
    TDatabase database(templates);
    TPrediction run("IVGGYTCGANTVPYQVSLNSGYHFCGGSLINSQWVVSAAHCYKSGIQ", database, options);
    try {
        run.CheckInput();
    } catch (const Velmora::ERunInputError&) {
    }
    return 0;
}
