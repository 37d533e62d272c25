/*
 * Turns the command line into a Command and splits its order text into candidates. Each candidate
 * builds one co-rewrite pair encoder only when the search reaches it. The problem file is read and
 * rejected unless oriented, and its queries are tupled into one. The candidates are then tried in
 * order: the first that solves the tupled problem prints YES with its proof, and if none does the
 * answer is MAYBE.
 */
#include "prover/Main.hpp"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "algebra/Algebra.hpp"
#include "rewriting/ARIParser.hpp"
#include "util/Fatal.hpp"

namespace ovrin::Main {

const char* const ovrinHelpFooter =
    "Order configuration grammar:\n"
    "  C ::= O | O,C         comma-separated list of co-rewrite pairs\n"
    "  O ::= L+              (⩾A, >A) with linear polynomial interpretation A over naturals\n"
    "      | L-              (⩾A, >A) with linear polynomial interpretation A over negative integers\n"
    "      | F               (=A, >A) with interpretation on {0,1}\n"
    "      | F'              (=A ∩ ⩾A#, >A#) with interpretation A on {0,1}\n"
    "      | GQ+             GWPO\n"
    "  Q ::= L+              (⩾A, ⩾A#, >A#, ⩾A#, >A#) with linear polynomial interpretation over naturals\n"
    "      | L-              (⩾A, ⩾A#, >A#, ⩾A#, >A#) with linear polynomial interpretation over negative "
    "integers\n"
    "      | F               (=A, ⩾A#, >A#, ⩾A#, >A#) with interpretation A on {0,1}\n"
    "      | T               trivial\n"
    "      | P               precedence\n"
    "Examples:\n"
    "  ovrin TARGET\n"
    "  ovrin -o 'L+' TARGET\n"
    "  ovrin -o 'L-,GTF' TARGET";

std::variant<Command, int> opt(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(header, "ovrin");
  // Starting from defaultOrder means that leaving out -o searches the default configuration.
  Command command{defaultOrder, ""};
  app.add_option("-o,--order", command.order, "co-rewrite pair configuration")->type_name("ORDER");
  app.add_option("TARGET", command.file, "target file in ARI format")->type_name("")->required();
  app.footer(ovrinHelpFooter);
  // A bad command line is answered with the parser's message and the usage
  // line only, not the whole help screen.
  app.failure_message([](const CLI::App* a, const CLI::Error& e) {
    return std::string(e.what()) + "\n" + CLI::Formatter().make_usage(a, a->get_name());
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help screen or the failure message and gives 0 for a help request; any
    // other status is reduced to 1.
    int status = app.exit(e, out, err);
    return status == 0 ? 0 : 1;
  }
  return command;
}

// For "GTL+", corewritePair_crqs(1, "TL+") gives the trivial quintuple at index 1 and fromA(2,
// PNat). The trivial one becomes the head and the L+ one the only further quintuple.
CorewritePair::Encoder corewritePair(const std::string& item) {
  if (item == "L+") return CorewritePair::from_algebra_encoder(Algebra::encoder(1, Algebra::Class::PNat));
  if (item == "L-") return CorewritePair::from_algebra_encoder(Algebra::encoder(1, Algebra::Class::PNeg));
  if (item == "F") return CorewritePair::from_algebra_encoder(Algebra::encoder(1, Algebra::Class::Fin));
  if (item == "F'") return CorewritePair::via_model(Algebra::encoder(1, Algebra::Class::Fin));
  if (!item.empty() && item.front() == 'G') {
    std::vector<CorewriteQuintuple::Encoder> qs = corewritePair_crqs(1, item.substr(1));
    if (qs.empty()) fatal("corewritePair: G(WPO) takes more than 1 corewrite quintuples.");
    CorewriteQuintuple::Encoder head = std::move(qs.front());
    // The head was moved out of the front slot, so dropping that slot leaves exactly the further
    // quintuples in order.
    qs.erase(qs.begin());
    return CorewritePair::gwpo(0, head, qs);
  }
  fatal("corewritePair: " + item + " is not supported.");
}

// n grows once per quintuple and at by one or two characters. For "L-L-" with n = 1, the first L-
// becomes fromA(1, PNeg) and at jumps to 2; the second becomes fromA(2, PNeg) and at reaches 4,
// ending the loop.
std::vector<CorewriteQuintuple::Encoder> corewritePair_crqs(std::int64_t n, const std::string& text) {
  std::vector<CorewriteQuintuple::Encoder> qs;
  for (std::size_t at = 0; at < text.size(); ++n) {
    const char letter = text[at];
    // A trailing "L" sees '\0' here, which matches neither sign, so it ends the run.
    const char sign = at + 1 < text.size() ? text[at + 1] : '\0';
    if (letter == 'T') {
      qs.push_back(CorewriteQuintuple::trivial());
    } else if (letter == 'P') {
      qs.push_back(CorewriteQuintuple::prec(n));
    } else if (letter == 'F') {
      qs.push_back(fromA(n, Algebra::Class::Fin));
    } else if (letter == 'L' && (sign == '+' || sign == '-')) {
      qs.push_back(fromA(n, sign == '+' ? Algebra::Class::PNat : Algebra::Class::PNeg));
      // Skips the sign character, which the shared ++at below does not cover.
      ++at;
    } else {
      fatal("corewritePair: failed to parse remaining " + text.substr(at));
    }
    ++at;
  }
  return qs;
}

// Index 1 keeps the algebra's own relations. Any later index uses root-marked relations, with
// {0,1} in its model-based form.
CorewriteQuintuple::Encoder fromA(std::int64_t n, Algebra::Class cls) {
  if (n == 1) return CorewriteQuintuple::from_algebra(Algebra::encoder(1, cls));
  if (cls == Algebra::Class::Fin) return CorewriteQuintuple::model(Algebra::encoder(n, cls));
  return CorewriteQuintuple::from_algebra_(Algebra::encoder(n, cls));
}

// "L-,L+" gives the items "L-" and "L+". Empty text, or a trailing comma, yields an empty item,
// which is fatal only once the search reaches it.
std::vector<Candidate> corewritePairs(const std::string& text) {
  std::vector<Candidate> candidates;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // The item is captured by value because the string local to this iteration dies before the
    // candidate is called.
    candidates.push_back([item] { return corewritePair(item); });
    if (comma == std::string::npos) return candidates;
    start = comma + 1;
  }
}

void inf(const std::vector<Candidate>& candidates, const std::string& path, std::ostream& out) {
  auto read = ARIParser::readARI(path);
  if (const auto* error = std::get_if<Parse::ParseError>(&read)) fatal(Parse::render_parse_error(*error));
  const INF::INFProblem& problem = std::get<INF::INFProblem>(read);
  switch (problem.kind) {
    case INF::Kind::SemiEquational:
      out << "MAYBE\nsemi-equalitional CTRS is not supported.\n";
      return;
    case INF::Kind::Join:
      out << "MAYBE\njoin CTRS is not supported.\n";
      return;
    case INF::Kind::Oriented:
      break;
  }
  // Only the queries are changed, combined into one by tupling; the rules stay as read, and the
  // original problem is kept for printing.
  INF::INFProblem tupled = INF::Oriented(problem.rules, {INF::tupling(problem.queries)});
  for (const Candidate& candidate : candidates) {
    // The encoder is built here, so an unsupported item ends the run only if every earlier
    // candidate failed.
    std::optional<CorewritePair::CorewritePair> pair = CorewritePair::solve(tupled, candidate());
    if (!pair) continue;
    out << "YES\n" << INF::showINF(problem.rules, problem.queries, "oriented") << '\n';
    // The tupled problem is worth showing only when tupling actually merged several queries.
    if (problem.queries.size() > 1)
      out << "tupling transformation results in the following equivalent reachability problem.\n"
          << INF::showINF(tupled.rules, tupled.queries, "oriented") << '\n';
    out << "unsatisfiability by co-rewrite pair.\n" << CorewritePair::show(*pair) << '\n';
    return;
  }
  out << "MAYBE\nno suitable co-rewrite pair is found.\n";
}

void dispatch(const Command& command, std::ostream& out) { inf(corewritePairs(command.order), command.file, out); }

int main(int argc, const char* const* argv) {
  // A reader of the answer that goes away is a write error like any other,
  // reported below, not a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  auto parsed = opt(argc, argv, std::cout, std::cerr);
  // Help requests and bad command lines end here with their status and never touch the problem
  // file.
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  dispatch(std::get<Command>(parsed), std::cout);
  // An answer that did not reach standard output must not pass for success.
  if (!std::cout.flush()) fatal("cannot write the answer to standard output");
  return 0;
}

}  // namespace ovrin::Main
