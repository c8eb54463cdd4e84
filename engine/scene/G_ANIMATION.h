#pragma once
// A sprite whose texture is a grid of equally sized frames, shown one at a time at a frame
// rate: forwards, looping or back and forth, optionally mirrored. The owner calls Update
// once per frame; it reads the engine's frame delta.

#include <cstdint>

#include "engine/scene/G_SPRITE.h"

namespace KAV {

class G_ANIMATION : public G_SPRITE {
public:
    // Update's results.
    static constexpr int kNoStep = 0;
    static constexpr int kStepped = 1;

    G_ANIMATION();
    explicit G_ANIMATION(const pugi::xml_node& node);
    // The sprite copy, then every setting; a new copy has no start delay. The copy shows
    // the whole texture until a frame is shown.
    G_ANIMATION(const G_ANIMATION& other);
    // As the copy, but the start delay is kept.
    G_ANIMATION& operator=(const G_ANIMATION& other);
    ~G_ANIMATION() override;

    // The sprite keys, then the child "ANIMATION" with the optional attributes "loop",
    // "flip", "ping_pong", "reverese", "grid" ("columns rows"), "frames" and "fps".
    // False for a null node or a missing "ANIMATION" (the sprite part stays read).
    bool Load(const pugi::xml_node& node) override;
    // Binds, then applies the grid again so that the frame size follows the texture.
    void BindTexture() override;

    // Back to the defaults: one frame of a 1 by 1 grid at 1 fps, forwards, looping,
    // stopped, no repeat bits.
    void Reset();
    // Columns and rows below 1 are refused (the grid stays). Unless the grid is 1 by 1 the
    // size becomes one cell of the texture and the hot spot is applied again.
    void SetGrid(int columns, int rows);
    // Shows frame n modulo the frame count (the sign of n kept), clearing the accumulator.
    void SetFrame(int n);
    // Starts from the first frame (the last without reverese), forwards.
    void Play();
    // Steps at most one frame: kStepped when it did, else kNoStep.
    int Update();

    // Frame counts below 1 count as 1.
    void SetFrameCount(int count);
    void SetFps(float framesPerSecond) { fps = framesPerSecond; }
    void SetStartDelay(float seconds) { startDelay = seconds; }

    [[nodiscard]] int Columns() const { return columns; }
    [[nodiscard]] int Rows() const { return rows; }
    [[nodiscard]] int FrameCount() const { return frameCount; }
    [[nodiscard]] int Frame() const { return frame; }
    [[nodiscard]] int Step() const { return step; }
    [[nodiscard]] float StartDelay() const { return startDelay; }
    [[nodiscard]] float Fps() const { return fps; }

    bool reverese = true; // the data key is spelled so
    bool pingPong = false;
    bool loop = true;
    bool flip = false;    // mirror every frame horizontally
    bool playing = false; // cleared when a non-looping animation has ended

private:
    void CopySettings(const G_ANIMATION& other);
    void ShowFrame(int n);
    void OnUpperEnd();
    void OnLowerEnd();
    void Reverse();

    int32_t columns = 1;
    int32_t rows = 1;
    int32_t frame = 0;
    int32_t frameCount = 1;
    int32_t step = 1;
    float fps = 1.0f;
    float accumulator = 0.0f;
    float startDelay = 0.0f;
    float cellWidth = 1.0f;
    float cellHeight = 1.0f;
};

} // namespace KAV
