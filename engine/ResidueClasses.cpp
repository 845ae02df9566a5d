#include "engine/ResidueClasses.h"

namespace Velmora {

void FillResidueClassTable(char (&table)[ResidueClassCount]) {
    //                A    B    C    D    E    F    G    H    I    J    K    L    M
    static const char classes[ResidueClassCount] = {'H', 'N', 'H', 'P', 'P', 'H', 'H', 'P', 'H', 'N', 'P', 'H', 'H',
    //                N    O    P    Q    R    S    T    U    V    W    X    Y    Z
                                                    'P', 'N', 'H', 'P', 'P', 'P', 'P', 'N', 'H', 'H', 'N', 'H', 'N'};
    for (int i = 0; i < ResidueClassCount; ++i) table[i] = classes[i];
}

std::string TranslateToHP(const std::string& sequence, const char (&table)[ResidueClassCount]) {
    std::string hp = sequence;
    for (char& c : hp) {
        if (c >= 'A' && c <= 'Z') {
            c = table[c - 'A'];
        } else if (c >= 'a' && c <= 'z') {
            c = table[c - 'a'];
        } else {
            continue;
        }
        if (c == 'N') return std::string();
    }
    return hp;
}

}  // namespace Velmora
