#include "app/ui/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace rubble {

ImGuiLayer::~ImGuiLayer() {
    if (!started_) return;
    renderer_.reset();  // its font texture goes before the context
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::init(SDL_Window* window, SDL_GLContext context, const char* glslVersion, Log& log) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Dear ImGui would otherwise write imgui.ini and imgui_log.txt into the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

    // Latin-1 for the French log and dialog texts, and typographic punctuation. The browser build's font
    // holds these characters only (cmake/Web.cmake cuts it down to them).
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x2010, 0x2027,
                                     0x20AC, 0x20AC, 0x2605, 0x2606, 0};
    if (std::filesystem::exists(RUBBLE_FONT_FILE))
        font_ = io.Fonts->AddFontFromFileTTF(RUBBLE_FONT_FILE, kFontPixels, nullptr, ranges);
    if (!font_) {
        log.warning(std::string("UI font not found (") + RUBBLE_FONT_FILE +
                    "); using Dear ImGui's built-in font. Install fonts-dejavu-core.");
        font_ = io.Fonts->AddFontDefault();
    }
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 10;
    style.FrameRounding = 8;

    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
        log.error("cannot start Dear ImGui's SDL2 backend");
        ImGui::DestroyContext();
        return false;
    }
    renderer_ = std::make_unique<ImGuiGlRenderer>();
    std::string error;
    if (!renderer_->create(glslVersion, error)) {
        log.error("cannot set up the interface's drawing: " + error);
        renderer_.reset();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    started_ = true;
    return true;
}

void ImGuiLayer::beginFrame(int drawableWidth, int drawableHeight, const PointerState& pointer, float dt) {
    ImGui_ImplSDL2_NewFrame();
    // Our coordinates are drawable pixels; the pointer comes from the window's own input, which knows
    // touches (the SDL backend only polls the mouse).
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(drawableWidth), float(drawableHeight));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.MousePos = ImVec2(pointer.position.x, pointer.position.y);
    for (bool& down : io.MouseDown) down = false;
    io.MouseDown[0] = pointer.down;
    if (dt > 0) io.DeltaTime = dt;
    ImGui::NewFrame();
}

int ImGuiLayer::endFrame() {
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    renderer_->render(*data);
    // The renderer makes one draw call for every command that is not a callback.
    int drawCalls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) drawCalls += cmd.UserCallback == nullptr;
    return drawCalls;
}

}  // namespace rubble
