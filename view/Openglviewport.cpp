#include "view/Openglviewport.h"

#include "engine/Protein.h"

#include <algorithm>

TOpenGLViewport::TOpenGLViewport(QWidget* owner, bool withGL) : Owner(owner) {
    (void)withGL;  // the GL widget is not built yet
    std::fill(std::begin(Colors), std::end(Colors), 0xFFFFFFu);
}

TOpenGLViewport::~TOpenGLViewport() = default;

QWidget* TOpenGLViewport::Widget() const { return nullptr; }

void TOpenGLViewport::Clear(unsigned int color) { (void)color; }

void TOpenGLViewport::LoadProtein(const char* fileName) {
    TProtein protein(fileName ? fileName : "");
    Atoms.clear();
    MinX = MaxX = MinY = MaxY = MinZ = MaxZ = 0;
    Sequence = protein.GetSequence();
    const int n = static_cast<int>(Sequence.size());
    for (int i = 0; i < n; ++i) {
        const TLocation* l = protein.GetLocation(i);
        const float x = l ? l->x : 0, y = l ? l->y : 0, z = l ? l->z : 0;
        if (i == 0) {
            MinX = x - 1.5f, MaxX = x + 1.5f;
            MinY = y - 1.5f, MaxY = y + 1.5f;
            MinZ = z - 1.5f, MaxZ = z + 1.5f;
        } else {
            if (x - 1.5f < MinX) MinX = x - 1.5f;
            if (x + 1.5f > MaxX) MaxX = x + 1.5f;
            if (y - 1.5f < MinY) MinY = y - 1.5f;
            if (y + 1.5f > MaxY) MaxY = y + 1.5f;
            if (z - 1.5f < MinZ) MinZ = z - 1.5f;
            if (z + 1.5f > MaxZ) MaxZ = z + 1.5f;
        }
        Atoms.push_back(std::make_unique<TAtom>(TAtom{x, y, z, 1.5f}));
    }
    CenterX = (MaxX + MinX) * 0.5f;
    CenterY = (MaxY + MinY) * 0.5f;
    CenterZ = (MaxZ + MinZ) * 0.5f;
    Size = std::max({MaxX - MinX, MaxY - MinY, MaxZ - MinZ}) * 1.3f;
    EyeX = CenterX;
    EyeY = CenterY;
    EyeZ = CenterZ + 2 * Size;
}

void TOpenGLViewport::Draw() {}

void TOpenGLViewport::Rotate(int direction, int step) {
    switch (direction) {
        case 0: RotateX = (RotateX - step) % 360; break;
        case 1: RotateX = (RotateX + step) % 360; break;
        case 2: RotateY = (RotateY - step) % 360; break;
        case 3: RotateY = (RotateY + step) % 360; break;
        default: break;
    }
}

void TOpenGLViewport::SetColors(const int colors[ColorCount]) {
    for (int i = 0; i < ColorCount; ++i) Colors[i] = static_cast<unsigned int>(colors[i]);
}
