#pragma once
// What parsing alone cannot tell about a command line: options that do not go together, paths that name
// the wrong kind of thing, and a level that the game does not have. Each finding names its option.
#include <string>

#include "app/cli/CommandLine.h"

namespace rubble {

class Resources;

// Empty when the options can be used; otherwise the message (main exits with status 2).
std::string checkOptionsAlone(const CommandLine& options);
// The same for what needs the game's resources (the built-in levels): run after the game is registered.
std::string checkOptionsAgainstGame(const CommandLine& options, const Resources& resources);

}  // namespace rubble
