// The driver commands `hand` and `copy`: what the tour's hand shows on the screen, and one
// action that copies it as a player reading the screen would (a tap where the hand presses, a
// stroke from where the drag hand starts to where it ends, a tap on the guide who speaks),
// through screen points only, never through the names of what the hand points at.
#pragma once

#include <iosfwd>

namespace farmisle {

class GameHost;
class ScriptDriver;

void addCopyCommands(ScriptDriver& driver, GameHost& host, std::ostream& out);

}  // namespace farmisle
