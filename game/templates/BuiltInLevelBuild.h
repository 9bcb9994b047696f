#pragma once
// Builds the template of one built-in level from its file a few pieces at a time: the file is read on a
// worker thread, then every step places the next pieces under the template's root. A broken line is
// logged and left out, so a damaged resource shows as missing pieces, never as a crash.
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ObjectRef.h"

namespace rubble {

class Engine;

class BuiltInLevelBuild {
  public:
    static constexpr int kPiecesPerStep = 6;

    // Starts reading `file` at once; the template will be named `name` ("Level3").
    BuiltInLevelBuild(Engine& engine, std::string name, std::filesystem::path file);
    // An unfinished or unclaimed template is destroyed with the build.
    ~BuiltInLevelBuild();
    BuiltInLevelBuild(const BuiltInLevelBuild&) = delete;
    BuiltInLevelBuild& operator=(const BuiltInLevelBuild&) = delete;

    // Waits for the file when it is not read yet, then places up to kPiecesPerStep pieces. The fraction
    // of the file's lines handled so far (1 when the template is complete).
    float step();
    bool done() const { return done_; }
    // The finished template, handed to the caller (who then owns it). Only after done().
    GameObject& release();

    // Builds the whole template in one go.
    static GameObject& buildNow(Engine& engine, std::string name, std::filesystem::path file);

  private:
    struct FileText {
        std::optional<std::string> text;
        std::string error;
    };
    void placeLine(std::string_view lineText);

    Engine& engine_;
    std::string name_;
    std::future<FileText> reading_;
    std::string text_;
    std::string_view rest_;  // what is left of text_
    ObjectRef root_;
    std::size_t lineNumber_ = 0;
    bool read_ = false;
    bool done_ = false;
};

}  // namespace rubble
