// A target file (".\Demo\input.txt": the sequence word and the secondary
// structure word) and a sequence typed into the memo, as a run takes them.
#include "FuzzSupport.h"

#include "engine/TargetSequence.h"
#include "platform/TextFile.h"
#include "platform/TextScan.h"

#include <cctype>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string name = fuzz::ScratchFile("Demo/input.txt");
    fuzz::WriteFile(name, text);
    std::string content;
    if (!platform::ReadTextFile(name, content)) fuzz::Fail("the target file does not open");
    platform::TokenReader in(content);
    std::string sequence, secondary, target;
    if (in.ReadWord(sequence)) in.ReadWord(secondary);

    for (const std::string* typed : {static_cast<const std::string*>(&sequence), &text}) {
        if (!Velmora::CleanTargetSequence(*typed, target)) continue;
        fuzz::Check(!target.empty(), "an empty sequence was taken");
        for (char c : target)
            fuzz::Check(std::isalpha(static_cast<unsigned char>(c)) && !std::strchr("BJOUXZbjouxz", c),
                        "a letter that is no amino acid was taken");
    }
    return 0;
}
