/*
 * Each frame takes one of two paths, chosen by whether the UI's Gather reports a cover. Without
 * one, scene, UI and late sprites go straight into the frame. With one, DrawUnderCover either
 * draws everything and copies the frame out part way through, or has the UI paint that copy back.
 * keptFor_ ties the paths together: it holds a cover only while the copy may be reused.
 */
#include "render/FrameRenderer.h"

#include <epoxy/gl.h>

#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

namespace render {

FrameRenderer::FrameRenderer()
    : scene_(std::make_unique<SceneRenderer>()), ui_(std::make_unique<UiRenderer>()) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Draw(const engine::SceneHost& host, int width, int height, float deltaSeconds,
                         std::string_view notice) {
    if (const std::optional<UiCover> cover = ui_->Gather(host, width, height)) {
        DrawUnderCover(host, *cover, deltaSeconds, notice);
        return;
    }
    // An uncovered frame makes the copy stale, so the next covered frame draws the world afresh
    // even if its cover equals the last one.
    keptFor_.reset();
    scene_->Draw(host, width, height);
    // Hands the scene to the software renderer's threads now, so they draw it while this
    // thread lays out the UI.
    glFlush();
    ui_->DrawAboveCover(width, height, deltaSeconds, notice, 0);  // no cover: all of it
    scene_->DrawOverUi(width, height);
}

void FrameRenderer::DrawUnderCover(const engine::SceneHost& host, const UiCover& cover,
                                   float deltaSeconds, std::string_view notice) {
    // An empty keptFor_ differs from every cover, so a first covered frame and one after a failed
    // copy both come through here.
    if (keptFor_ != cover || !under_.held()) {
        scene_->Draw(host, cover.width, cover.height);
        glFlush();
        ui_->DrawThroughCover(cover.width, cover.height, deltaSeconds);
        // The copy must be taken before DrawAboveCover, or later frames would paint the page's
        // contents over a picture that already has them.
        keptFor_ = under_.Take(cover.width, cover.height) ? std::optional(cover) : std::nullopt;
        ui_->DrawAboveCover(cover.width, cover.height, deltaSeconds, notice, 0);
        return;
    }
    scene_->SkipFrame();
    ui_->DrawAboveCover(cover.width, cover.height, deltaSeconds, notice, under_.texture());
}

void FrameRenderer::DrawBare(std::string_view text, int width, int height, float deltaSeconds) {
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ImGuiLayer& layer = ui_->layer();
    layer.BeginFrame(width, height, deltaSeconds);
    layer.drawList().AddText(layer.font(), 32.0f, ImVec2(20.0f, 20.0f), IM_COL32_WHITE, text.data(),
                             text.data() + text.size());
    layer.EndFrame();
}

void FrameRenderer::Finish() {
    glFinish();
}

}  // namespace render
