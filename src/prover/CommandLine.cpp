/*
 * Turns the argument list into a Command with CLI11: an optional order configuration, whose
 * grammar the help footer spells out, and a required target path. A successful parse yields the
 * Command. A help request or a parse error yields instead the exit status the caller should end
 * with.
 */
#include "prover/CommandLine.hpp"

#include <CLI/CLI.hpp>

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
    "      | L-              (⩾A, ⩾A#, >A#, ⩾A#, >A#) with linear polynomial interpretation over negative integers\n"
    "      | F               (=A, ⩾A#, >A#, ⩾A#, >A#) with interpretation A on {0,1}\n"
    "      | T               trivial\n"
    "      | P               precedence\n"
    "Examples:\n"
    "  ovrin TARGET\n"
    "  ovrin -o 'L+' TARGET\n"
    "  ovrin -o 'L-,GTF' TARGET";

std::variant<Command, int> opt(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(header, "ovrin");
  // The order starts as the default, so the default holds only when -o is absent. The file stays
  // empty until TARGET is read, and TARGET is required.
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
    int status = app.exit(e, out, err);
    // CLI11's exit prints the help or the failure message and returns its own code; any nonzero
    // code is folded to 1.
    return status == 0 ? 0 : 1;
  }
  return command;
}

}  // namespace ovrin::Main
