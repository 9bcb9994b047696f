// Where F12 screenshots go, and that a written PNG reads back as the pixels it was given.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "app/window/Screenshot.h"
#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

// Each case pairs the text of a settings file with the folder picturesFolder should pick from it.
// The first case puts a comment line and another XDG key ahead of the wanted one, so the lookup
// has to get past both.
TEST(Screenshot, PicturesFolderFromTheUserDirsFile) {
    namespace fs = std::filesystem;
    testing_support::TempFolder folder;
    // A home inside the temporary folder keeps the result independent of the account running the
    // test.
    const fs::path home = folder / "home";
    fs::create_directories(home / "Bilder");
    const std::string absolute = (home / "Bilder").string();
    struct Case {
        std::string text;
        fs::path expected;
    };
    for (const Case& c : std::vector<Case>{
             {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
              home / "Bilder"},
             {"XDG_PICTURES_DIR=\"" + absolute + "\"\n", absolute},
             {"XDG_PICTURES_DIR=\"$HOME/Missing\"\n", "."},  // not there: the current folder
             {"XDG_PICTURES_DIR=\"relative/path\"\n", "."},
             {"", "."},
         })
        EXPECT_EQ(picturesFolder(c.text, home.c_str()), c.expected) << c.text;
    // With a null home $HOME cannot be expanded, so the line that found Bilder above now gives the
    // current folder.
    EXPECT_EQ(picturesFolder("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr), fs::path("."));
}

TEST(Screenshot, WrittenPngReadsBackTheSamePixels) {
    PixelImage image;
    image.width = 3;
    image.height = 2;
    // Rows are stored top first: at(0, 0) is the bottom left pixel and reads the second row's 9,
    // while at(2, 1) is the blue pixel ending the first row.
    image.rgba = {255, 0, 0, 255, 0,  255, 0,  255, 0, 0, 255, 255,
                  9,   9, 9, 255, 50, 60,  70, 255, 1, 2, 3,   255};
    testing_support::TempFolder folder;
    const std::string file = (folder / "shot.png").string();
    std::string error;
    ASSERT_TRUE(writePng(file, image, error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    // Asking stbi_load for 4 channels makes the buffer 3 * 2 * 4 = 24 bytes, the same layout as
    // image.rgba.
    EXPECT_EQ(std::vector<uint8_t>(back, back + w * h * 4), image.rgba);
    stbi_image_free(back);
    // Bottom-left addressing, as screen points are.
    EXPECT_EQ(image.at(0, 0)[0], 9);
    EXPECT_EQ(image.at(2, 1)[2], 255);

    EXPECT_FALSE(writePng("/nonexistent-folder/shot.png", image, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    EXPECT_EQ(screenshotFileName(0).substr(0, 7), "rubble-");
}

}  // namespace
}  // namespace rubble
