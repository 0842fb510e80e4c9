// Frames of a scene with a canvas of many buttons in views: the pointer clicks one button and
// asks whether it is over UI every frame; with the menu keys, the highlight also moves every
// frame and every button is hit-tested for being reachable. Counts heap allocations per frame
// once warm.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiNavigator.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

// `panels` views of 10 buttons each (an image, a label), in a grid.
Canvas& BuildCanvas(SceneHost& host, int panels) {
    GameObject& root = host.CreateObject("canvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        GameObject& panel = root.CreateChild("panel");
        auto& panelRect = panel.AddComponent<RectTransform>();
        // Opposite anchors with no extra size stretch a panel over the whole canvas, so panels lie
        // on top of one another and only the buttons' own positions keep the grid apart.
        panelRect.anchorMin = {0.0f, 0.0f};
        panelRect.anchorMax = {1.0f, 1.0f};
        panelRect.sizeDelta = {0.0f, 0.0f};
        panel.AddComponent<UIView>();
        panel.AddComponent<CanvasGroup>();
        for (int b = 0; b < 10; ++b) {
            GameObject& button = panel.CreateChild("button");
            auto& rect = button.AddComponent<RectTransform>();
            rect.SetAnchors({0.0f, 0.0f});
            rect.pivot = {0.0f, 0.0f};
            // The steps of 120 and 60 exceed the 100 by 50 size, so no two buttons overlap: button
            // 1 of panel 2 covers x 120 to 220 and y 120 to 170.
            rect.anchoredPosition = {120.0f * b, 60.0f * p};
            rect.sizeDelta = {100.0f, 50.0f};
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            button.CreateChild("label").AddComponent<Text>().SetText("<b>label</b>");
        }
    }
    return canvas;
}

void UiFrames(benchmark::State& state, bool menuKeys) {
    ManualClock clock;
    SceneHost host(clock);
    InputSystem input(host);
    UiInput ui(host, input);
    // Declared after the host and the input it refers to, so it is destroyed before them.
    std::unique_ptr<UiNavigator> navigator;
    if (menuKeys) {
        navigator = std::make_unique<UiNavigator>(host, input);
    }
    BuildCanvas(host, static_cast<int>(state.range(0)));
    long clicks = 0;
    long overUi = 0;
    // Subscribe on the first button of the first panel.
    Button* first = host.FindObjectOfType<Button>();
    // The found button is used without a null check, so the benchmark argument must be at least 1.
    first->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });
    auto frame = [&] {
        // The point lies inside the first button, which covers 0 to 100 by 0 to 50. Press and
        // release both go in before RunFrame, so one frame gets the whole click.
        input.PushPointerDown(10.0f, 10.0f);
        input.PushPointerUp(10.0f, 10.0f);
        if (menuKeys) {
            input.PushKeyDown(Key::Down);
            input.PushKeyUp(Key::Down);
        }
        // Scene time moves by a fixed step, so a frame simulates the same 1/60 s however long it
        // really takes.
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
        overUi += Input::IsPointerOverUI() ? 1 : 0;
    };
    // Ten frames outside the timed loop keep first-use allocations out of the count.
    for (int warm = 0; warm < 10; ++warm)
        frame();
    constexpr int kFrames = 1000;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The counter is a running total, so only the difference across the batch belongs to these
        // frames.
        const std::uint64_t before = bench::AllocationCount();
        for (int i = 0; i < kFrames; ++i)
            frame();
        allocations += bench::AllocationCount() - before;
    }
    // One benchmark iteration is a batch of 1000 frames, so per-frame figures divide by iterations
    // times the batch size.
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // kIsRate divides the frames by the measured time and kInvert turns that over, giving time per
    // frame: 2000 frames in 0.01 s come to 5e-6 s.
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Each panel has 10 images and 10 labels, and the canvas adds one; the panel objects are left
    // out. 10 panels give 201.
    state.counters["elements"] = static_cast<double>(state.range(0)) * 20 + 1;
    benchmark::DoNotOptimize(clicks);
    benchmark::DoNotOptimize(overUi);
}
void BM_UiFrame(benchmark::State& state) {
    UiFrames(state, false);
}
BENCHMARK(BM_UiFrame)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_UiFrameWithMenuKeys(benchmark::State& state) {
    UiFrames(state, true);
}
BENCHMARK(BM_UiFrameWithMenuKeys)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CanvasRaycast(benchmark::State& state) {
    ManualClock clock;
    SceneHost host(clock);
    Canvas& canvas = BuildCanvas(host, static_cast<int>(state.range(0)));
    // An unmeasured first raycast takes any one-time allocations, since this benchmark runs no
    // frames to warm the canvas.
    canvas.Raycast({5.0f, 5.0f});
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        benchmark::DoNotOptimize(canvas.Raycast({5.0f, 5.0f}));
        allocations += bench::AllocationCount() - before;
    }
    // Each iteration is a single raycast, so no batch size enters here.
    state.counters["allocs_per_raycast"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CanvasRaycast)->Arg(1)->Arg(10)->Arg(50);

}  // namespace
