// The driver command `follow`: does what the tour's hand shows, as a player would, through
// the same presses and drags as `tap` and `drag`, and prints what it did.
#pragma once

#include <iosfwd>

namespace farmisle {

class GameHost;
class ScriptDriver;

void addFollowCommand(ScriptDriver& driver, GameHost& host, std::ostream& out);

}  // namespace farmisle
