#include "app/GameAssembly.h"

// The test programs that play the whole game put it together as the application does at start-up,
// before any test makes the game manager.
namespace {
const bool assembled = (GameAssembly::install(), true);
} // namespace
