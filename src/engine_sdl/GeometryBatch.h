#pragma once
// Collects textured, tinted quads and hands them to SDL's renderer in as few
// geometry calls as it can: consecutive quads with the same texture and clip
// go out together. Positions are SDL pixels (origin top-left, y down).
// SDL's software renderer draws large textured triangles wrongly (it can
// crash), so with it every quad too large for its texture goes out as a
// rotated copy instead.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

// Corners in the engine's order: bottom-left, top-left, top-right, bottom-right.
struct QuadCorners {
    SDL_FPoint p[4];
};

// Part of a texture, 0..1 with v down (SDL's texture space).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Part of a quad in its own coordinates, 0..1 from its bottom-left corner (s right, r up).
struct QuadPart {
    float s0 = 0, r0 = 0, s1 = 0, r1 = 0;
    bool Empty() const { return !(s1 > s0 && r1 > r0); }
};

// Edge sizes of a 9-slice, as fractions: `uv` of the texture, `quad` of the drawn quad.
struct SliceEdges {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer);
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;
    bool UsesCopies() const { return copies; }

    // Null clip: the whole target. Flushes first when the clip changes.
    void SetClip(const SDL_Rect* clip);
    // A null texture draws a plain colour quad.
    void Quad(SDL_Texture* texture, const QuadCorners& q, const UvRect& uv, SDL_Color color, bool flipX = false,
              bool flipY = false);
    // The quad less `hidden`, for a part something opaque is drawn over next:
    // the frame around it as the eight cells of a 3 x 3 grid, which share their
    // corners so no seam opens. Drawn whole when it goes out as a copy.
    void QuadAround(SDL_Texture* texture, const QuadCorners& q, const UvRect& uv, const QuadPart& hidden,
                    SDL_Color color, bool flipX = false, bool flipY = false);
    // Corners keep their size, edges stretch one way, the middle both.
    // `area`: the part of the texture the sliced picture covers (its place on an atlas page).
    void NineSlice(SDL_Texture* texture, const QuadCorners& q, const SliceEdges& uvEdges, const SliceEdges& quadEdges,
                   SDL_Color color, bool flipX = false, bool flipY = false, const UvRect& area = {});
    void Flush();
    // Clears the whole target (the clip aside) to a colour.
    void Clear(SDL_Color color);

    int Calls() const { return calls; }
    void ResetCalls() { calls = 0; }

    // While recording, nothing reaches SDL until Submit: the frame is kept and
    // handed over only when it differs from the last one handed over, or when
    // asked to (after the window lost its pixels), or when a texture was made
    // since (a new texture can sit where a freed one was). True when handed over.
    void SetRecording(bool on);
    bool Submit(bool force);

private:
    struct Op {
        enum class Kind { Clear, Clip, Geometry, Copy } kind = Kind::Clear;
        SDL_Texture* texture = nullptr;
        int n[5] = {};     // clip: on, x, y, w, h; geometry: first vertex, count, first index, count; copy: src, flip
        float f[4] = {};   // copy: dst
        double angle = 0;  // copy
        Uint32 color = 0;
        bool operator==(const Op&) const = default;
    };
    void Record(Op op);
    void Run(const Op& op, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx);

    bool NeedsCopy(SDL_Texture* texture, const QuadCorners& q) const;
    void Use(SDL_Texture* texture);
    void Vertex(SDL_FPoint p, float u, float v, SDL_Color c);
    // The copy path: one rotated, possibly mirrored, copy of part of a texture.
    void Copy(SDL_Texture* texture, const QuadCorners& q, UvRect uv, SDL_Color color);

    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    SDL_Rect clip{};
    int calls = 0;
    bool copies = false;
    SDL_Texture* white = nullptr;  // what plain colour quads copy
    bool recording = false;
    struct Frame {
        std::vector<Op> ops;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void Clear() {
            ops.clear();
            vertices.clear();
            indices.clear();
        }
    };
    Frame frame, handed;
    uint64_t texturesAtHand = 0;
};

// The largest bounding area, in pixels, a textured triangle of a texture this
// size may cover on SDL's software renderer and still read only its texture.
float SoftwareTriangleLimit(int textureW, int textureH);

// Whole pixels from the engine's float colour, clamped.
SDL_Color ToSdlColor(float r, float g, float b, float a);

// Every texture the drawer's caches make goes through here, so a recorded
// frame knows when a texture pointer may name new pixels.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);
uint64_t TexturesMade();
// For a texture made otherwise, or one whose pixels were replaced.
void NoteTextureMade();

}  // namespace engine::sdl
