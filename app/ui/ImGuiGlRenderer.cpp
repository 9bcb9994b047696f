/*
 * Compiles one shader program for textured, vertex-coloured triangles and streams Dear ImGui's
 * draw lists through a single vertex array. create() must succeed before render() and needs both
 * the GL context and the Dear ImGui context current: it fixes the vertex layout and stores the
 * font texture's name in the atlas. render() sets viewport, blending and projection once, then
 * refills the same two buffers for each list and draws its commands in order. A command's
 * ImTextureID is read as a GL texture name, so code that adds pictures must put one there.
 */
#include "app/ui/ImGuiGlRenderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

namespace rubble {

namespace {

// These must equal the layout(location) numbers in the vertex shader; nothing else ties the
// attributes to their inputs.
constexpr GLuint kPosition = 0, kUv = 1, kColor = 2;

// Neither shader has a #version line, because create() puts the desktop or ES one in front, where
// GLSL requires it.
const char* const kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 projection;
out vec2 fragUv;
out vec4 fragColor;
void main() {
    fragUv = uv;
    fragColor = color;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// GLSL ES has no default float precision in fragment shaders, so the precision line is needed
// there.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D atlas;
in vec2 fragUv;
in vec4 fragColor;
out vec4 outColor;
void main() { outColor = fragColor * texture(atlas, fragUv); }
)";

}  // namespace

// Needs the GL context and, once there is a font texture, the Dear ImGui context still alive. The
// zero checks let an object whose create() failed or never ran be destroyed.
ImGuiGlRenderer::~ImGuiGlRenderer() {
    if (fontTexture_) {
        ImGui::GetIO().Fonts->SetTexID(ImTextureID(nullptr));
        glDeleteTextures(1, &fontTexture_);
    }
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// A failed shader build returns before any buffer or texture is made, so all names stay 0.
bool ImGuiGlRenderer::create(const std::string& glslVersion, std::string& error) {
    if (!program_.build("Dear ImGui", glslVersion + "\n" + kVertexShader,
                        glslVersion + "\n" + kFragmentShader, error))
        return false;
    program_.use();
    program_.set("atlas", 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // part of the vertex array's state
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    // With a buffer bound, GL takes the pointer argument as a byte offset into it.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
    // GL_TRUE normalises the packed colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          at(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &fontTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    io.Fonts->ClearTexData();  // the atlas lives on the GPU now: its pixels in memory are not needed again
    // Commands that draw text get this name back through GetTexID(), so it must be set before the
    // first frame is built.
    io.Fonts->SetTexID(ImTextureID(intptr_t(fontTexture_)));
    io.BackendRendererName = "rubble_opengl3";
    return true;
}

void ImGuiGlRenderer::render(const ImDrawData& drawData) {
    const int width = int(drawData.DisplaySize.x * drawData.FramebufferScale.x);
    const int height = int(drawData.DisplaySize.y * drawData.FramebufferScale.y);
    // An empty display area also has to stop here because the projection divides by its size.
    if (width <= 0 || height <= 0 || drawData.CmdListsCount == 0) return;

    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);

    // Pixels with the top-left origin to clip space.
    const ImVec2 origin = drawData.DisplayPos, size = drawData.DisplaySize;
    // For an 800 by 600 display at origin 0, x 0 and 800 map to -1 and 1, and y 0 and 600 map to 1
    // and -1; the negative y factor turns the picture upright.
    glm::mat4 projection(1);
    projection[0][0] = 2.0f / size.x;
    projection[1][1] = -2.0f / size.y;
    projection[3][0] = -1.0f - 2.0f * origin.x / size.x;
    projection[3][1] = 1.0f + 2.0f * origin.y / size.y;
    program_.use();
    program_.set("projection", projection);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glActiveTexture(GL_TEXTURE0);

    const ImVec2 scale = drawData.FramebufferScale;
    for (int n = 0; n < drawData.CmdListsCount; ++n) {
        const ImDrawList& list = *drawData.CmdLists[n];
        const auto vertexBytes = GLsizeiptr(list.VtxBuffer.Size) * GLsizeiptr(sizeof(ImDrawVert));
        const auto indexBytes = GLsizeiptr(list.IdxBuffer.Size) * GLsizeiptr(sizeof(ImDrawIdx));
        // The buffers grow to the largest list seen and are refilled in place after that.
        if (vertexBytes > vertexCapacity_) {
            vertexCapacity_ = vertexBytes;
            glBufferData(GL_ARRAY_BUFFER, vertexCapacity_, nullptr, GL_STREAM_DRAW);
        }
        if (indexBytes > indexCapacity_) {
            indexCapacity_ = indexBytes;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list.IdxBuffer.Data);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a real function, so
                // calling it would crash.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x,
                        y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x,
                        y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // Nothing of the command would show, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor box from the bottom left: at height 600, a clip from y 100
            // to 150 starts at 600 - 150 = 450 and is 50 high.
            glScissor(int(x0), int(float(height) - y1), int(x1 - x0), int(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, GLuint(intptr_t(cmd.GetTexID())));
            // IdxOffset counts indices while GL wants bytes, and the index type follows the size
            // ImDrawIdx was configured with.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(std::size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace rubble
