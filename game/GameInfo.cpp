// Placeholder translation unit so the game library has a source until its components arrive.
namespace rubble {
const char* gameName() { return "Rubble"; }
}  // namespace rubble
