// The game's types register themselves with the engine's type registry from their own source
// files; this file keeps the library non-empty while src/ is still growing.
namespace vantry {
int GameLibraryMarker = 0;
}
