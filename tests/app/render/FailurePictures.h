#pragma once
// The pictures a test rendered, written out only when the test fails: into a fresh folder of their own,
// which is kept for a look and named in the test's output. A passing test leaves nothing behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/window/Screenshot.h"

namespace rubble::testing {

class FailurePictures {
  public:
    FailurePictures() = default;
    FailurePictures(const FailurePictures&) = delete;
    FailurePictures& operator=(const FailurePictures&) = delete;

    void keep(const std::string& name, PixelImage image) { pictures_.emplace_back(name, std::move(image)); }

    ~FailurePictures() {
        if (pictures_.empty() || !::testing::Test::HasFailure()) return;
        std::string folder = (std::filesystem::temp_directory_path() / "rubble-failed-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) return;
        for (const auto& [name, image] : pictures_) {
            std::string error;
            writePng(folder + "/" + name + ".png", image, error);
        }
        std::printf("pictures of the failed test: %s\n", folder.c_str());
    }

  private:
    std::vector<std::pair<std::string, PixelImage>> pictures_;
};

}  // namespace rubble::testing
