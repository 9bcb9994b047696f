/*
 * Reads rendered pixels back from OpenGL, writes them as PNG or JPEG, and works out a folder and
 * file name for pictures. The image passed between these steps is RGBA with its top row first and
 * no padding. For the folder, defaultPicturesFolder() locates and reads the user's XDG settings,
 * and picturesFolder() interprets their text. The writers return false and fill in `error` on
 * failure.
 */
#include "app/window/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rubble {

// Needs a current OpenGL context, and leaves the framebuffer bound for reading.
PixelImage readFramebuffer(GLuint framebuffer, int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Framebuffer 0 is the window; its back buffer holds the drawn frame only until the swap, so
    // read before swapping.
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL delivers the bottom row first, so rows are copied in reverse: at height 3, output row
    // 0 comes from row 2.
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[std::size_t(height - 1 - y) * row], row, &image.rgba[std::size_t(y) * row]);
    // The window's alpha is whatever blending left; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool writePng(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) return error = "the image is empty", false;
    // The last argument is the distance in bytes between rows, 4 per pixel.
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool writeJpeg(const std::filesystem::path& file, const PixelImage& image, int quality, std::string& error) {
    if (image.width <= 0 || image.height <= 0) return error = "the image is empty", false;
    if (!stbi_write_jpg(file.c_str(), image.width, image.height, 4, image.rgba.data(), quality)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// The first line starting with the key decides; if its folder is unusable, the result is the
// current directory. With a home of /home/player, "$HOME/Pictures" loses its quotes, then its
// first five characters, and becomes /home/player/Pictures.
std::filesystem::path picturesFolder(const std::string& userDirsText, const char* home) {
    // Lines look like: XDG_PICTURES_DIR="$HOME/Pictures"
    std::istringstream lines(userDirsText);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            if (!home) break;
            value = std::string(home) + value.substr(5);
        }
        std::error_code ec;
        // The error_code overload turns a failed lookup into false instead of an exception.
        if (!value.empty() && value.front() == '/' && std::filesystem::is_directory(value, ec)) return value;
        break;
    }
    return std::filesystem::path(".");
}

std::filesystem::path defaultPicturesFolder() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path dirsFile;
    // An empty XDG_CONFIG_HOME counts as unset. With no home either, the path stays empty, nothing
    // is read and the current directory results.
    if (config && *config)
        dirsFile = std::filesystem::path(config) / "user-dirs.dirs";
    else if (home)
        dirsFile = std::filesystem::path(home) / ".config" / "user-dirs.dirs";
    std::ifstream in(dirsFile);
    std::stringstream text;
    if (in) text << in.rdbuf();
    return picturesFolder(text.str(), home);
}

// Uses local time to the second, so two calls within one second give the same name.
std::string screenshotFileName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char name[64];
    std::strftime(name, sizeof(name), "rubble-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace rubble
