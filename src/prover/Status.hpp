#pragma once

#include <string>
#include <vector>

#include "rewriting/Term.hpp"

namespace ovrin::Status {

// The argument status of one symbol: one flag per argument position, first
// argument first; a set flag puts the position into the comparisons.
struct Entry {
  std::string symbol;
  std::vector<bool> flags;
};

// One entry per signature entry, in signature order; a name used with two
// arities has two entries.
using Status = std::vector<Entry>;

// "f: [1,3]": the name and the 1-based positions in the status.
std::string showStatus_(const Entry& entry);
// "status:\n" and the entries joined by "\n", with no final line break.
std::string showStatus(const Status& status);

// The arguments of t whose positions are in the status of its root symbol
// (the first entry of that name); none for a variable. A symbol without an
// entry is a fatal error.
Term::Terms args(const Status& status, const Term::Term& t);

}  // namespace ovrin::Status
