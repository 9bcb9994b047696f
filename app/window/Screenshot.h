#pragma once
// Reading back a rendered frame and saving it as a PNG (or, for the menus' pictures, a JPEG).
#include "app/render/Gl.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace rubble {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
    // Pixel at (x, y) with y counted from the bottom, as the game's screen points are.
    const uint8_t* at(int x, int y) const { return &rgba[(std::size_t(height - 1 - y) * width + x) * 4]; }
};

// The colour buffer of `framebuffer` (0: the window's back buffer).
PixelImage readFramebuffer(GLuint framebuffer, int width, int height);
bool writePng(const std::filesystem::path& file, const PixelImage& image, std::string& error);
// A photograph-like picture (a rendered scene, no transparency) at a tenth of a PNG's size; quality 1..100.
bool writeJpeg(const std::filesystem::path& file, const PixelImage& image, int quality, std::string& error);

// Where F12 puts screenshots: the XDG pictures folder when it exists, else the current folder.
// `userDirsText` is the content of the user-dirs.dirs file (may be empty).
std::filesystem::path picturesFolder(const std::string& userDirsText, const char* home);
std::filesystem::path defaultPicturesFolder();
std::string screenshotFileName(std::time_t when);

}  // namespace rubble
