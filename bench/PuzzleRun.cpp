// Frame cost of the puzzle screen: a 25 by 25 level played by script on the null backend.

#include "bench/PuzzleRun.h"

#include "bench/Goal.h"
#include "bench/Percentile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/null/KCNullRenderDevice.h"
#include "engine/render/KCRenderer.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/support/GameplayRig.h"
#include "tests/support/NullEngine.h"

namespace KAV::bench {

namespace {

// A row is opened every 30 frames of the 1000, so the 25 rows take three quarters of them.
constexpr int kFramesPerRowPerThousand = 30;
// Game time moves on by this much per frame however long the frame took, so 1000 frames play about
// 16.7 s of game without any waiting.
constexpr float kFrameStep = 1.0f / 60.0f;
constexpr double kGoalMs = 0.5;

// Opens every filled run of one row with the square, as a player's drags would.
void OpenRow(gcProcess& board, int32_t row, int32_t columns)
{
    int32_t column = 0;
    while (column < columns) {
        // A missing cell counts as a gap, just like an unfilled one, and ends no run of its own.
        const gcElement* cell = board.CellAt(column, row);
        if (!cell || !cell->IsFilled()) {
            ++column;
            continue;
        }
        // Runs are taken from left to right: with columns 2, 3, 4 and 7 filled, the drags are 2 to
        // 4 and then 7 to 7. The inner loop leaves column one past the run, hence the column - 1
        // below.
        const int32_t start = column;
        while (column < columns && board.CellAt(column, row)->IsFilled())
            ++column;
        // Extending and committing need a selection that started. When the start is refused the
        // run is skipped, and the outer loop still ends because column has already moved past it.
        if (board.StartSelection(GEElement::FILLED, {start, row}, false)) {
            (void)board.ExtendSelection(GEElement::FILLED, {column - 1, row}, false);
            (void)board.CommitSelection(GEElement::FILLED, false);
        }
    }
}

} // namespace

int RunPuzzle(const std::string& levelName, int frames)
{
    // 1000 frames give 30 per row and 100 give 3. Below 34 the division yields 0, and the lower
    // bound of 1 keeps the modulo in the loop from dividing by zero.
    const int framesPerRow = std::max(1, frames * kFramesPerRowPerThousand / 1000);
    testing::NullEngine engine;
    // A negative result alone does not stop the run; it goes on as long as there is a renderer.
    if (engine.Start() < 0 && !g_renderer) {
        std::fprintf(stderr, "the engine did not start\n");
        return 1;
    }
    // Declared before the rig, which holds on to its address at least while being built, so that
    // it is destroyed after the rig.
    gcGameplayHost host;
    testing::GameplayRig rig(&host);
    const std::string missing = rig.MountShippedData(KAV_BUILD_RESOURCES_DIR, "pack06");
    if (!missing.empty()) {
        std::fprintf(stderr, "could not read %s\n", missing.c_str());
        return 1;
    }
    rig.AddPlayer(1000);
    (void)rig.AddPack();
    // The order matters: the level is started only once the gameplay has been built, and
    // rig.gameplay is dereferenced only after both succeeded.
    if (!rig.BuildGameplay() || !rig.StartLevel(levelName)) {
        std::fprintf(stderr, "the level %s did not load\n", levelName.c_str());
        return 1;
    }
    gcGameplay& gameplay = *rig.gameplay;
    const int32_t rows = gameplay.Layout().rows;
    const int32_t columns = gameplay.Layout().columns;
    KCNullRenderDevice& device = engine.Device();

    std::vector<double> frameMs;
    std::vector<int> drawCalls;
    std::vector<int> textureChanges;
    std::vector<int> distinctTextures;
    for (int frame = 0; frame < frames; ++frame) {
        // With 30 frames per row, row 0 opens at frame 0 and row 24 at frame 720; after the last
        // row the remaining frames only update and draw. The drags run before the clock starts, so
        // their own cost is not in the figures.
        if (frame % framesPerRow == 0 && frame / framesPerRow < rows)
            OpenRow(gameplay.Board(), frame / framesPerRow, columns);
        // The pointer sweeps across the board.
        g_input->mouseX = static_cast<int>(gameplay.Layout().cellOriginX) + (frame * 7) % 500;
        g_input->mouseY = static_cast<int>(gameplay.Layout().cellOriginY) + (frame * 3) % 500;
        // Clears the recorded draws so that the texture count below sees this frame alone.
        device.ForgetDraws();
        const int before = device.Recorded().drawsReceived;
        const auto start = std::chrono::steady_clock::now();
        (void)gameplay.OnMouseMove();
        rig.Update(kFrameStep);
        rig.Draw();
        const auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        drawCalls.push_back(device.Recorded().drawsReceived - before);
        // Draws with textures A, A, B, A make 3 changes but 2 distinct textures. This counting
        // comes after the end time is taken and does not weigh on the frame.
        int changes = 0;
        std::vector<const void*> seen;
        const void* last = nullptr;
        for (const auto& draw : device.Recorded().draws) {
            if (draw.texture != last)
                ++changes;
            last = draw.texture;
            if (std::find(seen.begin(), seen.end(), draw.texture) == seen.end())
                seen.push_back(draw.texture);
        }
        textureChanges.push_back(changes);
        distinctTextures.push_back(static_cast<int>(seen.size()));
    }
    auto toDouble = [](const std::vector<int>& values) {
        return std::vector<double>(values.begin(), values.end());
    };
    const double median = Percentile(frameMs, 50);
    // By nearest rank this is the 990th of 1000 sorted times, so the ten slowest frames cannot
    // miss the goal by themselves.
    const double p99 = Percentile(frameMs, 99);
    std::printf("puzzle frame, %s (%d by %d), %d frames on the null backend\n",
                levelName.c_str(), columns, rows, frames);
    std::printf("  update + draw: median %.3f ms, 99th percentile %.3f ms\n", median, p99);
    std::printf("  draw calls per frame: median %.0f, max %.0f\n",
                Percentile(toDouble(drawCalls), 50), Percentile(toDouble(drawCalls), 100));
    std::printf("  texture changes per frame: median %.0f, max %.0f; distinct textures: "
                "median %.0f\n",
                Percentile(toDouble(textureChanges), 50),
                Percentile(toDouble(textureChanges), 100),
                Percentile(toDouble(distinctTextures), 50));
    std::printf("goals:\n");
    bool met = Goal("update + draw under 0.5 ms (median)", median < kGoalMs);
    // The &= evaluates its right side even after a miss, so every goal line is printed.
    met &= Goal("update + draw under 0.5 ms (99th percentile)", p99 < kGoalMs);
    // With fewer frames than rows the script never reaches the last row.
    met &= Goal("the scripted drags win the level", gameplay.IsFinished());
    return met ? 0 : 1;
}

} // namespace KAV::bench
