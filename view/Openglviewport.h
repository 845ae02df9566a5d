// The 3-D view of one structure on a window panel: loads a .ccc file into one
// atom per residue, derives bounds, camera and projection from it, and holds
// the display state in public fields that the windows write before they ask
// for a redraw (Draw) or a reload (LoadProtein).
//
// The view draws into a GL widget that fills its panel. The GL context exists
// only once that widget is shown and is current only while it paints, so the
// view does its non-GL work at once and its GL work in the widget's paint. A
// view made without GL loads, computes and records exactly the same, and draws
// nothing (for windows tested on a display without GL).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TViewWidget;

struct TAtom {
    float x;
    float y;
    float z;
    float radius;
};

// What one Draw decided for one residue: its material, place and sphere.
struct TResidueLook {
    float Ambient[4];
    float Diffuse[4];
    float Emission[4];
    float x, y, z;
    float Radius;
    bool Sphere;  // false: the residue is hidden or the chain is drawn as tubes
};

// The bond from residue i to residue i-1 (ambient and diffuse are black, so
// its emission is its colour).
struct TBondLook {
    float Emission[4];
    bool Line;  // false: the material is set but no line is drawn
};

// The picture the last Draw computed; the widget's paint renders it.
struct TViewFrame {
    float Eye[3] = {0, 0, 0};
    float Center[3] = {0, 0, 0};
    int Rotate[3] = {0, 0, 0};
    std::vector<TResidueLook> Residues;
    std::vector<TBondLook> Bonds;  // Bonds[i-1] joins residue i to residue i-1
};

class TOpenGLViewport {
public:
    static constexpr int ColorCount = 23;

    TOpenGLViewport(QWidget* owner, bool withGL = true);
    ~TOpenGLViewport();
    TOpenGLViewport(const TOpenGLViewport&) = delete;
    TOpenGLViewport& operator=(const TOpenGLViewport&) = delete;

    // The colour the next frame is cleared to (red in the lowest byte).
    void Clear(unsigned int color);
    // Reads the file anew; atoms, bounds, centre, size, eye and projection
    // follow it and the Zoom and Move fields of this moment.
    void LoadProtein(const char* fileName);
    // Computes the picture with the current modes at once (radii included)
    // and asks the widget to paint it.
    void Draw();
    // 0 up, 1 down (about x), 2 left, 3 right (about y); angles stay in -359..359.
    void Rotate(int direction, int step);
    const std::vector<std::unique_ptr<TAtom>>& GetAtoms() const { return Atoms; }
    void SetColors(const int colors[ColorCount]);

    bool HasGL() const { return Widget_ != nullptr; }
    // The widget that shows the view (a GL widget, or nullptr without GL).
    QWidget* Widget() const;

    const TViewFrame& GetFrame() const { return Frame_; }
    // Spheres come from display lists built once per radius; off, every
    // sphere is tessellated anew (the reference the lists are tested against).
    void SetSphereLists(bool on) { SphereLists_ = on; }

    unsigned char ColorMode = 0;  // 0 "Single", 1 "HP mode", 2 "Multi"
    int ShowMode = 0;             // 0 ball and stick, 1 tubes, 2 space fill
    int HeadTailMode = 0;         // 0 none, 1 head, 2 tail, 3 both
    int ElectricMode = 0;         // 0 none, 1 positive, 2 negative, 3 both
    float Zoom = 1.0f;
    int SelectStart = 1000;       // 1000: no selection
    int SelectExtent = -1;        // selected residues minus one; -1 selects nothing
    int ShowWhole = 1;
    int MoveX = 0, MoveY = 0, MoveZ = 0;

    std::vector<std::unique_ptr<TAtom>> Atoms;
    QWidget* Owner = nullptr;

    float MinX = 0, MaxX = 0, MaxY = 0, MinY = 0, MinZ = 0, MaxZ = 0;
    float CenterX = 0, CenterY = 0, CenterZ = 0;
    float Size = 0;
    float EyeX = 0, EyeY = 0, EyeZ = 0;
    std::string Sequence;
    int RotateX = 0, RotateY = 0, RotateZ = 0;
    unsigned int Colors[ColorCount];

private:
    friend class TViewWidget;

    // The projection as the last load left it; applied at every paint.
    struct TProjection {
        float Zoom = 1.0f;
        float Size = 0;
        int MoveX = 0, MoveY = 0, MoveZ = 0;
    };

    void InitGL();
    void ReleaseGL();
    void Render();
    void DrawSphere(float radius, int slices, int stacks);

    TViewWidget* Widget_ = nullptr;
    TViewFrame Frame_;
    TProjection Projection_;
    unsigned int ClearColor_ = 0;
    bool SphereLists_ = true;
    std::map<float, unsigned int> SphereListIds_;
};
