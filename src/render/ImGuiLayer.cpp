/*
 * Owns one Dear ImGui context and runs its frames. The constructor makes the context, settles the
 * font, then starts the OpenGL backend, which needs a current GL context. Each frame is
 * BeginFrame, shapes added to drawList, then EndFrame, which turns them into GL calls.
 */
#include "render/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace render {

ImGuiLayer::ImGuiLayer() {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::error_code error;
    // The error_code form makes a failed lookup count as a missing font instead of throwing.
    if (std::filesystem::is_regular_file(QUELLMOOR_UI_FONT, error)) {
        ImFontConfig config;
        config.OversampleH = 2;
        font_ = io.Fonts->AddFontFromFileTTF(QUELLMOOR_UI_FONT, kAtlasPixels, &config);
    }
    hasGameFont_ = font_ != nullptr;
    if (!hasGameFont_) {
        engine::Log::Error(std::string("UI font missing (install fonts-dejavu-core): ") +
                           QUELLMOOR_UI_FONT);
        ImFontConfig config;
        config.SizePixels = kAtlasPixels;
        font_ = io.Fonts->AddFontDefault(&config);
    }
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui asserts that the time step is above zero, so a zero or negative one becomes a sixtieth
    // of a second.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

ImDrawList& ImGuiLayer::drawList() const {
    return *ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace render
