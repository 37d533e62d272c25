#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "algebra/Algebra.hpp"
#include "prover/CorewritePair.hpp"
#include "prover/CorewriteQuintuple.hpp"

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
// An item "G" followed by quintuple letters is GWPO of index 0 over the
// quintuples of the letters (corewritePair_crqs from index 1), the first one
// being its head quintuple.
CorewritePair::Encoder corewritePair(const std::string& item);
// The quintuples of the letters T (trivial), P (precedence), F, L+ and L-
// (algebras, see fromA), one per letter in order with the indexes n, n + 1,
// ...; the run ends at the first text that is none of them.
std::vector<CorewriteQuintuple::Encoder> corewritePair_crqs(std::int64_t n, const std::string& text);
// The quintuple of an algebra letter at index n: the algebra's own relations
// at index 1, where it is always the head quintuple; later, relations on
// root-marked terms, for {0,1} in its model-based form.
CorewriteQuintuple::Encoder fromA(std::int64_t n, Algebra::Class cls);
// The items of the text, split at every comma, as candidates in their order.
std::vector<Candidate> corewritePairs(const std::string& text);

// Reads the problem, tries the candidates in order and prints the answer.
void inf(const std::vector<Candidate>& candidates, const std::string& path, std::ostream& out);
void dispatch(const Command& command, std::ostream& out);
// The program: parses the command line and answers; gives the exit status.
int main(int argc, const char* const* argv);

}  // namespace ovrin::Main
