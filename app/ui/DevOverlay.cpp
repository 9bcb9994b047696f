/*
 * Keeps running averages of frame and work time and shows them with the render counts in a small
 * window that takes no input. record feeds the averages whether or not the window is visible, so
 * they are current when it is shown.
 */
#include "app/ui/DevOverlay.h"

#include <imgui.h>

namespace rubble {

void DevOverlay::record(float frameSeconds, float workSeconds) {
    // The first sample is taken whole, later ones move the average by 5%: from 10 ms, a 30 ms
    // frame gives 11 ms. Chosen before smoothFrame_ changes, so both averages start alike.
    const float k = smoothFrame_ == 0 ? 1.0f : 0.05f;
    smoothFrame_ += (frameSeconds - smoothFrame_) * k;
    smoothWork_ += (workSeconds - smoothWork_) * k;
}

void DevOverlay::draw(const RenderStats& stats, float scale) const {
    if (!visible_) return;
    ImGui::SetNextWindowPos(ImVec2(12 * scale, 12 * scale));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("##dev", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav);
    ImGui::SetWindowFontScale(0.4f * scale);
    ImGui::Text("frame %.2f ms (%.0f fps)", smoothFrame_ * 1000, smoothFrame_ > 0 ? 1 / smoothFrame_ : 0.0f);
    ImGui::Text("work  %.2f ms", smoothWork_ * 1000);
    ImGui::Text("draw calls %d (scene %d, interface %d)", stats.drawCalls + stats.interfaceDrawCalls,
                stats.drawCalls, stats.interfaceDrawCalls);
    ImGui::Text("pieces %zu, triangles %zu", stats.instances, stats.triangles);
    ImGui::Text("particles %zu, shadows %s", stats.particles, stats.shadows ? "on" : "off");
    ImGui::End();
}

}  // namespace rubble
