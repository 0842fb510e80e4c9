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
    scene_->Draw(host, width, height);
    // Hands the scene to the software renderer's threads now, so they draw it while this
    // thread lays out the UI.
    glFlush();
    ui_->Draw(host, width, height, deltaSeconds, notice);
    scene_->DrawOverUi(width, height);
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
