#pragma once
// The one error the import tools throw: its message is Swedish and names the file at fault.

#include <stdexcept>

namespace ordvik {

class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ordvik
