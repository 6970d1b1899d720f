// What the engine asks for the texts the code writes (Game::tr): the Vietnamese of an English
// text. The game's language table answers; the engine knows no table.
#pragma once

#include <string>
#include <string_view>

namespace farmisle {

class Texts {
 public:
  virtual ~Texts() = default;
  // The Vietnamese of an English text, exact and case-sensitive; null when there is none.
  virtual const std::string* vietnamese(std::string_view english) const = 0;
};

}  // namespace farmisle
