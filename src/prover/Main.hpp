#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "prover/CorewritePair.hpp"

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

// One item of the order configuration as a candidate of the search. An item
// is examined, and an unsupported one reported, only when the search reaches
// it, so a candidate is the recipe that builds its encoder.
using Candidate = std::function<CorewritePair::Encoder()>;

// The encoder of one item; the run ends for an item that is not supported.
CorewritePair::Encoder corewritePair(const std::string& item);
// The items of the text, split at every comma, as candidates in their order.
std::vector<Candidate> corewritePairs(const std::string& text);

// Reads the problem, tries the candidates in order and prints the answer.
void inf(const std::vector<Candidate>& candidates, const std::string& path, std::ostream& out);
void dispatch(const Command& command, std::ostream& out);
// The program: parses the command line and answers; gives the exit status.
int main(int argc, const char* const* argv);

}  // namespace ovrin::Main
