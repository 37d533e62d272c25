// Whole runs of the built program. Standard output, standard error and exit
// status are compared in full against a solver that replays recorded answers;
// against the real solver only what every correct solver leads to is
// compared, and the printed proof is checked to be one.
#include <gtest/gtest.h>

#include "support/ProofCheck.hpp"
#include "support/Run.hpp"

namespace ovrin {
namespace {

using ovrin::testing::recordedAnswer;
using ovrin::testing::runOvrin;
using ovrin::testing::sourcePath;

std::string example(const char* name) { return sourcePath(std::string("examples/") + name); }

const std::string unsat = "unsat\n";

// A run with the solver answering its starts with the answers in turn; it must
// be started once per answer.
void expectRun(const std::vector<std::string>& args, const std::vector<ovrin::testing::SolverAnswer>& answers,
               const std::string& out, const std::string& err, int status) {
  const std::string solver = ovrin::testing::replayingSolver(answers);
  ovrin::testing::RunResult r = runOvrin(args, solver);
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(r.err, err);
  EXPECT_EQ(r.status, status);
  EXPECT_EQ(ovrin::testing::solverStarts(solver), answers.size());
}

// An answer as printed: what every correct solver leads to (the answer, the
// problem, the pair and the kind of algebra), then what the recorded model
// gives (the interpretation).
struct Answer {
  std::string fixed;
  std::string chosen;
  std::string text() const { return fixed + chosen; }
};

const Answer kSelfCondition = {
    "YES\n"
    "reachability problem:\n"
    "queries: a ->> b\n"
    "CTRS (oriented):\n"
    "  a -> b <== a ->> b\n"
    "\n"
    "unsatisfiability by co-rewrite pair.\n"
    "co-rewrite pair (\u2A7EA, >A) based on following algebra A.\n"
    "\n"
    "linear polynomial interpretations on integers below 0:\n"
    "\n",
    "  a_A = -1\n"
    "  b_A = 0\n"
    "\n"
    "\n"};

const Answer kSuccessor = {
    "YES\n"
    "reachability problem:\n"
    "queries: x ->> s(x)\n"
    "CTRS (oriented):\n"
    "  plus(s(x),y) -> s(plus(x,y))\n"
    "  plus(0,y) -> y\n"
    "\n"
    "unsatisfiability by co-rewrite pair.\n"
    "co-rewrite pair (\u2A7EA, >A) based on following algebra A.\n"
    "\n"
    "linear polynomial interpretations on natural numbers:\n"
    "\n",
    "  s_A(x1) = x1 + 1\n"
    "  plus_A(x1,x2) = x1 + x2\n"
    "  0_A = 0\n"
    "\n"
    "\n"};

const Answer kFinite = {
    "YES\n"
    "reachability problem:\n"
    "queries: g(h(x),y) ->> g(f(a),h(x))\n"
    "CTRS (oriented):\n"
    "  f(g(a,x)) -> g(x,h(b))\n"
    "  g(x,b) -> h(f(b))\n"
    "\n"
    "unsatisfiability by co-rewrite pair.\n"
    "co-rewrite pair (\u2A7EA, >A) based on following algebra A.\n"
    "\n"
    "finite algebra:\n"
    "\n"
    "carrier: {0,1}\n"
    "interpretations:\n",
    "g_A(0,0) = 0\n"
    "g_A(0,1) = 0\n"
    "g_A(1,0) = 1\n"
    "g_A(1,1) = 1\n"
    "h_A(0) = 0\n"
    "h_A(1) = 0\n"
    "f_A(0) = 1\n"
    "f_A(1) = 1\n"
    "a_A = 0\n"
    "b_A = 1\n"
    "\n"};

const Answer kModel = {
    "YES\n"
    "reachability problem:\n"
    "queries: g(x) ->> f(a,b)\n"
    "CTRS (oriented):\n"
    "  g(x) -> g(x) <== g(x) ->> f(a,b)\n"
    "  g(x) -> f(x,x)\n"
    "\n"
    "unsatisfiability by co-rewrite pair.\n"
    "co-rewrite pair (=A \u2229 \u2A7EA#, >A#) based on following algebra A.\n"
    "\n"
    "finite algebra:\n"
    "\n"
    "carrier: {0,1}\n"
    "interpretations:\n",
    "g_A(0) = 0\n"
    "g_A(1) = 0\n"
    "f_A(0,0) = 0\n"
    "f_A(0,1) = 0\n"
    "f_A(1,0) = 0\n"
    "f_A(1,1) = 0\n"
    "a_A = 0\n"
    "b_A = 1\n"
    "g#_A(0) = 0\n"
    "g#_A(1) = 0\n"
    "f#_A(0,0) = 0\n"
    "f#_A(0,1) = 1\n"
    "f#_A(1,0) = 0\n"
    "f#_A(1,1) = 0\n"
    "a#_A = 1\n"
    "b#_A = 1\n"
    "\n"};

// The problem is printed with its three queries, then tupled; the fresh
// symbol __tp/3 comes first in the signature and so in the interpretation.
const Answer kTupling = {
    "YES\n"
    "reachability problem:\n"
    "queries: f(x) ->> g(y) /\\ x ->> a /\\ b ->> a\n"
    "CTRS (oriented):\n"
    "  g(a) -> b\n"
    "  f(x) -> g(x)\n"
    "\n"
    "tupling transformation results in the following equivalent reachability problem.\n"
    "reachability problem:\n"
    "queries: __tp(f(x),x,b) ->> __tp(g(y),a,a)\n"
    "CTRS (oriented):\n"
    "  g(a) -> b\n"
    "  f(x) -> g(x)\n"
    "\n"
    "unsatisfiability by co-rewrite pair.\n"
    "co-rewrite pair (\u2A7EA, >A) based on following algebra A.\n"
    "\n"
    "linear polynomial interpretations on integers below 0:\n"
    "\n",
    "  __tp_A(x1,x2,x3) = x3\n"
    "  f_A(x1) = -1\n"
    "  b_A = -2\n"
    "  g_A(x1) = x1 + -1\n"
    "  a_A = -1\n"
    "\n"
    "\n"};

const Answer kNoPair = {"MAYBE\nno suitable co-rewrite pair is found.\n", ""};

TEST(EndToEnd, LinearPolynomialsOverNonPositiveIntegers) {
  const std::vector<ovrin::testing::SolverAnswer> answers = {recordedAnswer("self-condition.L-")};
  expectRun({example("self-condition.ari")}, answers, kSelfCondition.text(), "", 0);
  expectRun({"-o", "L-", example("self-condition.ari")}, answers, kSelfCondition.text(), "", 0);
}

// L- comes first in the default order and fails here; L+ succeeds.
TEST(EndToEnd, LinearPolynomialsOverNaturals) {
  expectRun({example("successor.ari")}, {unsat, recordedAnswer("successor.L+")}, kSuccessor.text(), "", 0);
  expectRun({example("successor.ari"), "-o", "L+"}, {recordedAnswer("successor.L+")}, kSuccessor.text(), "", 0);
}

TEST(EndToEnd, InterpretationOnZeroOne) {
  expectRun({example("finite.ari")}, {unsat, unsat, recordedAnswer("finite.F")}, kFinite.text(), "", 0);
}

TEST(EndToEnd, ModelOnZeroOne) {
  expectRun({"-o", "L-,L+,F,F'", example("model.ari")}, {unsat, unsat, unsat, recordedAnswer("model.F-prime")},
            kModel.text(), "", 0);
}

TEST(EndToEnd, SeveralQueriesAreTupled) {
  expectRun({example("tupling.ari")}, {recordedAnswer("tupling.L-")}, kTupling.text(), "", 0);
}

TEST(EndToEnd, NoPairFound) {
  expectRun({"-o", "L-,L+,F,F'", example("feasible.ari")}, {unsat, unsat, unsat, unsat}, kNoPair.text(), "", 0);
}

// Unsupported kinds are answered before the order text is looked at.
TEST(EndToEnd, JoinAndSemiEquationalSystems) {
  expectRun({"-o", "nonsense", example("join.ari")}, {}, "MAYBE\njoin CTRS is not supported.\n", "", 0);
  expectRun({"-o", "nonsense", example("semi-equational.ari")}, {},
            "MAYBE\nsemi-equalitional CTRS is not supported.\n", "", 0);
}

TEST(EndToEnd, ProblemFileErrorsComeBeforeTheOrder) {
  std::string dir = ovrin::testing::temporaryDirectory();
  std::string bad = ovrin::testing::writeFile(dir + "/bad.ari", "(format XTRS");
  expectRun({"-o", "nonsense", bad}, {}, "",
            "ovrin: \"(readARI)\" (line 1, column 9):\nunexpected \"X\"\n"
            "expecting space, \";\", \"TRS\" or \"CTRS\"\n",
            1);
  expectRun({"-o", "nonsense", dir + "/missing.ari"}, {}, "",
            "ovrin: " + dir + "/missing.ari: openFile: does not exist (No such file or directory)\n", 1);
}

TEST(EndToEnd, UnsupportedItemsStopTheSearchWhenReached) {
  expectRun({"-o", "", example("successor.ari")}, {}, "", "ovrin: corewritePair:  is not supported.\n", 1);
  expectRun({"-o", ",L+", example("successor.ari")}, {}, "", "ovrin: corewritePair:  is not supported.\n", 1);
  // L- fails first, then the unknown item is reached.
  expectRun({"-o", "L-,l+", example("successor.ari")}, {unsat}, "", "ovrin: corewritePair: l+ is not supported.\n",
            1);
  // Items after a success are never examined.
  expectRun({"-o", "L+,XYZ", example("successor.ari")}, {recordedAnswer("successor.L+")}, kSuccessor.text(), "",
            0);
}

// Against the real solver: the fixed part of every answer, and the rest of a
// YES is a proof, whichever model the solver chose.
TEST(EndToEndRealSolver, AnswersHoldForAnyModel) {
  struct Case {
    std::vector<std::string> args;  // the problem file last
    const Answer& answer;
  };
  const Case cases[] = {
      {{example("self-condition.ari")}, kSelfCondition},
      {{example("successor.ari")}, kSuccessor},
      {{example("finite.ari")}, kFinite},
      {{"-o", "L-,L+,F,F'", example("model.ari")}, kModel},
      {{example("tupling.ari")}, kTupling},
      {{"-o", "L-,L+,F,F'", example("feasible.ari")}, kNoPair},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ovrin::testing::RunResult r = runOvrin(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, c.answer.fixed.size()), c.answer.fixed);
    if (c.answer.chosen.empty())
      EXPECT_EQ(r.out, c.answer.fixed);
    else
      EXPECT_EQ(ovrin::testing::proofFault(c.args.back(), r.out), "");
  }
}

// The check behind the test above takes today's proofs and finds the fault
// in each proof that is broken in one place.
TEST(EndToEnd, ProofCheckFindsFaults) {
  for (const auto& [file, answer] : {std::pair{"self-condition.ari", kSelfCondition},
                                     {"successor.ari", kSuccessor},
                                     {"finite.ari", kFinite},
                                     {"model.ari", kModel},
                                     {"tupling.ari", kTupling}})
    EXPECT_EQ(ovrin::testing::proofFault(example(file), answer.text()), "") << file;

  struct Case {
    const char* file;
    const Answer& answer;
    std::string was, is;
    std::string fault;  // the start of the report
  };
  const Case cases[] = {
      {"self-condition.ari", kSelfCondition, "a_A = -1", "a_A = 0", "the query a ->> b is not strictly reversed"},
      {"self-condition.ari", kSelfCondition, "a_A = -1\n  b_A = 0", "a_A = 1\n  b_A = 2",
       "a_A leaves the carrier"},
      {"successor.ari", kSuccessor, "x1 + x2", "x1 + x2 + -1", "plus_A leaves the carrier"},
      {"successor.ari", kSuccessor, "s_A(x1) = x1 + 1", "s_A(x1) = x1", "the query x ->> s(x)"},
      {"successor.ari", kSuccessor, "x1 + 1", "x1 +1", "the co-rewrite pair cannot be read back"},
      // Over the non-positive integers a larger coefficient is the smaller value.
      {"tupling.ari", kTupling, "f_A(x1) = -1\n  b_A = -2\n  g_A(x1) = x1 + -1",
       "f_A(x1) = x1 + -1\n  b_A = -2\n  g_A(x1) = -1", "the rule f(x) -> g(x) is not weakly oriented"},
      {"finite.ari", kFinite, "f_A(1) = 1", "f_A(1) = 0", "f_A is not weakly monotone"},
      {"finite.ari", kFinite, "g_A(0,1) = 0\n", "", "the table of g is not complete"},
      {"finite.ari", kFinite, "g_A(1,1) = 1", "g_A(1,1) = 2", "g_A leaves the carrier"},
      // The weak relation of a model pair asks for =A, not >=A.
      {"model.ari", kModel, "g_A(0) = 0\ng_A(1) = 0", "g_A(0) = 1\ng_A(1) = 1",
       "the rule g(x) -> f(x,x) is not weakly oriented"},
      {"model.ari", kModel, "f#_A(0,1) = 1", "f#_A(0,1) = 0", "the query g(x) ->> f(a,b)"},
  };
  for (const Case& c : cases) {
    std::string text = c.answer.text();
    text.replace(text.find(c.was), c.was.size(), c.is);
    EXPECT_EQ(ovrin::testing::proofFault(example(c.file), text).substr(0, c.fault.size()), c.fault) << c.is;
  }
}

// An answer that cannot be written is an error, not a success.
TEST(EndToEnd, UnwritableAnswer) {
  ovrin::testing::RunResult r =
      ovrin::testing::runProgram("sh", {"-c", "exec \"$0\" \"$1\" >&-", OVRIN_BINARY, example("join.ari")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ovrin: cannot write the answer to standard output\n");
}

TEST(EndToEnd, CommandLine) {
  ovrin::testing::RunResult help = runOvrin({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Ovrin --- an infeasibility prover, version 0.2\n", 0), 0u);
  EXPECT_NE(help.out.find("  ovrin -o 'L-,GTF' TARGET"), std::string::npos);

  ovrin::testing::RunResult bad = runOvrin({});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "TARGET is required\nUsage: ovrin [OPTIONS] TARGET\n");
}

}  // namespace
}  // namespace ovrin
