#pragma once

#include <ostream>
#include <string>
#include <variant>

namespace ovrin::Main {

// The parsed command line.
struct Command {
  std::string order;  // the order configuration text
  std::string file;   // the path of the problem file
};

inline constexpr const char* defaultOrder = "L-,L+,F,GTL+,GL-L-,GTF";
inline constexpr const char* header = "Ovrin --- an infeasibility prover, version 0.2";
extern const char* const ovrinHelpFooter;

// Parses the argument list into a Command. A help request prints the help
// screen on `out` and gives exit status 0; a bad command line prints the
// parser's message and the usage line on `err` and gives exit status 1.
std::variant<Command, int> opt(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ovrin::Main
