// The one error a broken data file raises (content, texts, settings): a single line naming
// the file, the record and the field or rule that failed.
#pragma once

#include <stdexcept>
#include <string>

namespace farmisle {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace farmisle
