#include "view/Openglviewport.h"

#include "engine/Protein.h"
#include "engine/ResidueClasses.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QtGlobal>

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

// The GL widget that fills the view's panel; its paint is the view's frame.
class TViewWidget : public QOpenGLWidget {
public:
    TViewWidget(TOpenGLViewport* view, QWidget* parent) : QOpenGLWidget(parent), View(view) {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        setFormat(format);
        // The panel under the view takes the mouse, as if the view were painted on it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    ~TViewWidget() override {
        // The base destructor destroys the context, and its signal would call
        // into this widget after its own destructor has run: the lists go now,
        // with the context still alive, and the signal no longer reaches us.
        disconnect(ContextGone_);
        ReleaseGL();
        if (View) View->Widget_ = nullptr;
    }

    TOpenGLViewport* View;

protected:
    void initializeGL() override {
        // A widget moved to another window gets a new context; the lists of
        // the old one go with it.
        disconnect(ContextGone_);
        ContextGone_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGL(); },
                               Qt::DirectConnection);
        if (View) View->InitGL();
    }

    void paintGL() override {
        if (View) View->Render();
    }

private:
    QMetaObject::Connection ContextGone_;

    void ReleaseGL() {
        if (!View || View->SphereListIds_.empty()) return;
        if (!context()) {
            View->SphereListIds_.clear();
            return;
        }
        makeCurrent();
        View->ReleaseGL();
        doneCurrent();
    }
};

namespace {

// Radius and colour-table entry of each residue letter (capitals only).
struct TLetterLook {
    int ColorIndex;
    float Radius;
};

bool LookOf(char letter, TLetterLook& look) {
    switch (letter) {
        case 'A': look = {3, 0.57f}; return true;
        case 'C': look = {4, 0.82f}; return true;
        case 'D': look = {5, 0.91f}; return true;
        case 'E': look = {6, 1.05f}; return true;
        case 'F': look = {7, 1.2f}; return true;
        case 'G': look = {8, 0.45f}; return true;
        case 'H': look = {9, 1.1f}; return true;
        case 'I': look = {10, 0.92f}; return true;
        case 'K': look = {11, 1.05f}; return true;
        case 'L': look = {12, 0.92f}; return true;
        case 'M': look = {13, 1.05f}; return true;
        case 'N': look = {14, 0.91f}; return true;
        case 'P': look = {15, 0.78f}; return true;
        case 'Q': look = {16, 1.05f}; return true;
        case 'R': look = {17, 1.26f}; return true;
        case 'S': look = {18, 0.69f}; return true;
        case 'T': look = {19, 0.81f}; return true;
        case 'V': look = {20, 0.8f}; return true;
        case 'W': look = {21, 1.5f}; return true;
        case 'Y': look = {22, 1.2f}; return true;
        default: return false;
    }
}

// The class of one residue on its own: 'H', 'P', the character itself when it
// is no letter, or 0 for a letter that is no amino acid. Classifying residue by
// residue keeps one X from taking the class of every other residue away.
char ResidueClassOf(char residue) {
    static const auto table = [] {
        struct TTable {
            char Classes[Velmora::ResidueClassCount];
        } t;
        Velmora::FillResidueClassTable(t.Classes);
        return t;
    }();
    const std::string hp = Velmora::TranslateToHP(std::string(1, residue), table.Classes);
    return hp.empty() ? 0 : hp[0];
}

void SetColor(float (&c)[4], float r, float g, float b) {
    c[0] = r, c[1] = g, c[2] = b, c[3] = 1.0f;
}

constexpr float SpaceFillRadius = 3.0f;
constexpr float AmbientFactor = 0.2f;
constexpr int SphereSlices = 16;
constexpr int SphereStacks = 16;

// freeglut ends the process when a shape is drawn before glutInit, and
// glutInit ends it when there is no X display; run it once, when there is one.
bool GlutReady() {
    static const bool ready = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            qWarning("Velmora view: no X display for GLUT; residues are drawn without spheres");
            return false;
        }
        static char name[] = "velmora";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        glutInit(&argc, argv);
        return true;
    }();
    return ready;
}

}  // namespace

TOpenGLViewport::TOpenGLViewport(QWidget* owner, bool withGL) : Owner(owner) {
    std::fill(std::begin(Colors), std::end(Colors), 0xFFFFFFu);
    if (!withGL) return;
    Widget_ = new TViewWidget(this, owner);
    if (owner) {
        if (!owner->layout()) {
            auto* layout = new QVBoxLayout(owner);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        owner->layout()->addWidget(Widget_);
    }
}

TOpenGLViewport::~TOpenGLViewport() {
    // The widget frees the sphere lists with its context current.
    delete Widget_;
}

QWidget* TOpenGLViewport::Widget() const { return Widget_; }

void TOpenGLViewport::Clear(unsigned int color) { ClearColor_ = color; }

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
    // 1.3 is a double: one residue gives 3 x 1.3 = 3.9 rounded once to float.
    Size = static_cast<float>(std::max({MaxX - MinX, MaxY - MinY, MaxZ - MinZ}) * 1.3);
    EyeX = CenterX;
    EyeY = CenterY;
    EyeZ = CenterZ + 2 * Size;
    Projection_.Zoom = Zoom;
    Projection_.Size = Size;
    Projection_.MoveX = MoveX;
    Projection_.MoveY = MoveY;
    Projection_.MoveZ = MoveZ;
}

void TOpenGLViewport::Draw() {
    TViewFrame& f = Frame_;
    f.Eye[0] = EyeX, f.Eye[1] = EyeY, f.Eye[2] = EyeZ;
    f.Center[0] = CenterX, f.Center[1] = CenterY, f.Center[2] = CenterZ;
    f.Rotate[0] = RotateX, f.Rotate[1] = RotateY, f.Rotate[2] = RotateZ;
    const int count = static_cast<int>(Atoms.size());
    f.Residues.resize(count);
    f.Bonds.resize(count > 0 ? count - 1 : 0);

    // A first residue without a colour entry takes entry 0.
    int colorIndex = 0;
    for (int i = 0; i < count; ++i) {
        TAtom& atom = *Atoms[i];
        TResidueLook& r = f.Residues[i];
        const char letter = i < static_cast<int>(Sequence.size()) ? Sequence[i] : '\0';
        TLetterLook look{};
        const bool inTable = LookOf(letter, look);
        const bool selected = SelectStart <= i && i <= SelectStart + SelectExtent;
        const bool last = i == count - 1;

        float (&e)[4] = r.Emission;
        SetColor(e, 0, 0, 0);
        if (selected) SetColor(e, 0.2f, 0.5f, 0.2f);
        switch (ColorMode) {
            case 0:
                e[2] = 1.0f;
                colorIndex = 0;
                break;
            case 1: {
                const char cls = ResidueClassOf(letter);
                if (cls == 'H') {
                    e[2] = 1.0f;
                } else if (cls != 0) {
                    e[0] = 1.0f;
                }
                colorIndex = 0;
                break;
            }
            case 2:
                if (inTable) colorIndex = look.ColorIndex;
                break;
            default: break;
        }
        if ((ElectricMode == 1 || ElectricMode == 3) && (letter == 'H' || letter == 'K' || letter == 'R'))
            e[0] = 0.3f, e[1] = 0.1f, e[2] = 0.9f;
        if ((ElectricMode == 2 || ElectricMode == 3) && (letter == 'D' || letter == 'E'))
            e[0] = 0.6f, e[1] = 0.2f, e[2] = 0.05f;
        if (i == 0 || last) {
            if (HeadTailMode == 3) {
                if (i == 0) e[0] = 1.0f;
                else e[1] = 1.0f;
            } else if (i == 0 && HeadTailMode == 1) {
                e[0] = 1.0f;
            } else if (last && HeadTailMode == 2) {
                e[1] = 1.0f;
            }
        }

        const unsigned int color = Colors[colorIndex];
        const float red = (color & 0xFF) / 255.0f;
        const float green = ((color >> 8) & 0xFF) / 255.0f;
        const float blue = ((color >> 16) & 0xFF) / 255.0f;
        SetColor(r.Diffuse, red, green, blue);
        SetColor(r.Ambient, AmbientFactor * red, AmbientFactor * green, AmbientFactor * blue);

        r.x = atom.x, r.y = atom.y, r.z = atom.z;
        // The radius stays in the atom: a residue without a table radius keeps
        // whatever the last draw gave it (3.0 after space fill) until a reload.
        if (ShowMode == 2) {
            atom.radius = SpaceFillRadius;
        } else if (inTable) {
            atom.radius = look.Radius;
        }
        r.Radius = atom.radius;
        r.Sphere = (ShowWhole != 0 || selected) && ShowMode != 1;

        if (i >= 1) {
            TBondLook& b = f.Bonds[i - 1];
            SetColor(b.Emission, 1, 1, 1);
            if (ShowMode == 1 && i % 2 == 1) b.Emission[2] = 0;
            if (selected) SetColor(b.Emission, 0.35f, 0.6f, 0.35f);
            b.Line = ShowWhole != 0 || (SelectStart < i && i <= SelectStart + SelectExtent);
        }
    }
    if (Widget_) Widget_->update();
}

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

// GL from here on: called only from the widget, with its context current.

void TOpenGLViewport::InitGL() {
    SphereListIds_.clear();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
}

void TOpenGLViewport::ReleaseGL() {
    for (const auto& entry : SphereListIds_) glDeleteLists(entry.second, 1);
    SphereListIds_.clear();
}

void TOpenGLViewport::DrawSphere(float radius, int slices, int stacks) {
    if (!GlutReady()) return;
    GLuint list = 0;
    if (SphereLists_) {
        auto found = SphereListIds_.find(radius);
        if (found == SphereListIds_.end()) {
            list = glGenLists(1);
            if (list != 0) {
                glNewList(list, GL_COMPILE);
                glutSolidSphere(radius, slices, stacks);
                glEndList();
                SphereListIds_.emplace(radius, list);
            }
        } else {
            list = found->second;
        }
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    if (list != 0) {
        glCallList(list);
    } else {
        glutSolidSphere(radius, slices, stacks);
    }
    glDisable(GL_CULL_FACE);
}

void TOpenGLViewport::Render() {
    const unsigned int c = ClearColor_;
    glClearColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The zoom scales first, the pan moves last; an empty view has no frustum
    // (GL would reject one of zero width), only the scale and the pan.
    const TProjection& p = Projection_;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(p.Zoom, p.Zoom, p.Zoom);
    if (p.Size > 0) glFrustum(-p.Size / 2, p.Size / 2, -p.Size / 2, p.Size / 2, 1.5 * p.Size, 2.5 * p.Size);
    glTranslatef(static_cast<float>(p.MoveX), static_cast<float>(p.MoveY), static_cast<float>(p.MoveZ));

    const TViewFrame& f = Frame_;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(f.Eye[0], f.Eye[1], f.Eye[2], f.Center[0], f.Center[1], f.Center[2], 0, 1, 0);
    glTranslatef(f.Center[0], f.Center[1], f.Center[2]);
    glRotatef(static_cast<float>(f.Rotate[0]), 1, 0, 0);
    glRotatef(static_cast<float>(f.Rotate[1]), 0, 1, 0);
    glRotatef(static_cast<float>(f.Rotate[2]), 0, 0, 1);
    glTranslatef(-f.Center[0], -f.Center[1], -f.Center[2]);

    static const float black[4] = {0, 0, 0, 1};
    const int count = static_cast<int>(f.Residues.size());
    for (int i = 0; i < count; ++i) {
        const TResidueLook& r = f.Residues[i];
        glPushMatrix();
        glMaterialfv(GL_FRONT, GL_AMBIENT, r.Ambient);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, r.Diffuse);
        glMaterialfv(GL_FRONT, GL_EMISSION, r.Emission);
        glTranslatef(r.x, r.y, r.z);
        if (r.Sphere) DrawSphere(r.Radius, SphereSlices, SphereStacks);
        glPopMatrix();
        if (i >= 1) {
            const TBondLook& b = f.Bonds[i - 1];
            const TResidueLook& before = f.Residues[i - 1];
            glPushMatrix();
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, black);
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, b.Emission);
            if (b.Line) {
                glLineWidth(1.0f);
                glBegin(GL_LINES);
                glVertex3f(r.x, r.y, r.z);
                glVertex3f(before.x, before.y, before.z);
                glEnd();
            }
            glPopMatrix();
        }
    }
}
