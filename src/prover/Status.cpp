/*
 * Renders an argument status and picks the arguments of a term that the status keeps. For f(a,b,c)
 * with flags [true,false,true], args gives [a,c] and showStatus_ prints "f: [1,3]".
 */
#include "prover/Status.hpp"

#include <algorithm>

#include "util/Fatal.hpp"

namespace ovrin::Status {

std::string showStatus_(const Entry& entry) {
  std::string out = entry.symbol + ": [";
  bool first = true;
  for (std::size_t i = 0; i < entry.flags.size(); ++i) {
    if (!entry.flags[i]) continue;
    if (!first) out += ',';
    first = false;
    out += std::to_string(i + 1);
  }
  out += ']';
  return out;
}

std::string showStatus(const Status& status) {
  std::string out = "status:\n";
  for (std::size_t i = 0; i < status.size(); ++i) {
    if (i) out += '\n';
    out += showStatus_(status[i]);
  }
  return out;
}

Term::Terms args(const Status& status, const Term::Term& t) {
  if (t.isVariable()) return {};
  // The match is by name alone, so the first entry of that name is used whatever the term's arity.
  auto entry = std::find_if(status.begin(), status.end(), [&](const Entry& e) { return e.symbol == t.name(); });
  if (entry == status.end()) fatal("function symbol " + t.name() + " is not found in status");
  Term::Terms selected;
  // If the flags and the arguments differ in length, positions present in only one of them are
  // ignored.
  const std::size_t n = std::min(entry->flags.size(), t.args().size());
  for (std::size_t i = 0; i < n; ++i)
    if (entry->flags[i]) selected.push_back(t.args()[i]);
  return selected;
}

}  // namespace ovrin::Status
