// ccc-convert ENTRY.pdb OUT.ccc: the two conversion passes, as the workbench runs them.
#include "engine/Filetransform.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ENTRY.pdb OUT.ccc\n", argv[0]);
        return 2;
    }
    if (!ConvertSequence(argv[1], argv[2]) || !ConvertCoordinates(argv[1], argv[2])) {
        std::fprintf(stderr, "%s: cannot convert %s into %s\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    return 0;
}
