// Driver commands for random play: the pointer's own steps at screen points (`press`, `move`,
// `release`, `pinch`) and `poke K`, which presses the K-th control a player can reach now.
// Each prints nothing but `poke`, which says what it pressed, so a run replays as a script.
#pragma once

#include <iosfwd>

namespace farmisle {

class GameHost;
class ScriptDriver;

void addMonkeyCommands(ScriptDriver& driver, GameHost& host, std::ostream& out);

}  // namespace farmisle
