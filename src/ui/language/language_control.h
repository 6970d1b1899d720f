// Translates a label laid out in English: when it starts on a Vietnamese device, its text is
// looked up in the translation table and replaced by the Vietnamese one. Once per label; a
// text the code writes afterwards stays as written.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace farmisle {

class LanguageControl : public Behaviour {
 public:
  std::string txt;  // the label's text as authored, read when it starts

  bool checkLanguage() const;
  void start() override;
};

}  // namespace farmisle
