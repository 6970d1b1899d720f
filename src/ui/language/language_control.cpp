/*
 * Swaps a label's authored text for its Vietnamese entry at start; with no label, Vietnamese
 * device, table or matching entry, the text stays as it is.
 */
#include "ui/language/language_control.h"

#include "platform/game.h"
#include "platform/texts.h"
#include "platform/vietnamese.h"

namespace farmisle {

bool LanguageControl::checkLanguage() const { return isVietnamese(game().device()); }

void LanguageControl::start() {
  if (!node().label) return;
  txt = node().label->text;
  if (!checkLanguage()) return;
  const auto* table = game().the<const Texts>();
  if (!table) return;
  if (const std::string* vi = table->vietnamese(txt)) node().label->text = *vi;
}

}  // namespace farmisle
