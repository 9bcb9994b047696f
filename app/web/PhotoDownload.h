#pragma once
// Hands a photo written into the browser's memory file system to the player as a download.
#include <filesystem>
#include <string>

namespace rubble {

bool offerDownload(const std::filesystem::path& staged, std::string& error);

}  // namespace rubble
