// The G items of the order configuration: quintuple letters, instance
// indexes, and the GWPO candidates end to end.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "prover/Main.hpp"
#include "smt/SMTText.hpp"
#include "support/Run.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::Main {
namespace {

using ovrin::testing::pair;
using Class = Algebra::Class;
namespace Q = CorewriteQuintuple;

const INF::INFProblem probe = INF::Oriented({}, {pair("g(b) ->> f(a)")});
const Term::Signature probeSig = {{"g", 1}, {"b", 0}, {"f", 1}, {"a", 0}};

// What a quintuple does on a pair of applications and the probe signature,
// slot by slot, as text: two quintuples that agree here are built alike.
std::vector<std::string> describe(const Q::Encoder& q) {
  const Rule::Rule p = pair("f(a) -> g(b)");
  return {SMT::show(q._side_condition(probe, probeSig)),
          SMT::show(q._geq_(p)),
          SMT::show(q._geq(p)),
          SMT::show(q._gt(p)),
          SMT::show(q._cogeq(p)),
          SMT::show(q._cogt(p)),
          SMT::show(q._weakly_simple({"f", 1}, 0)),
          Q::show(q._decode(SMT::Assignment(), probeSig))};
}

std::vector<std::vector<std::string>> describe(const std::vector<Q::Encoder>& qs) {
  std::vector<std::vector<std::string>> out;
  for (const Q::Encoder& q : qs) out.push_back(describe(q));
  return out;
}

TEST(GItems, QuintupleLetters) {
  struct Case {
    std::int64_t n;
    const char* letters;
    std::vector<Q::Encoder> quintuples;
  };
  const std::vector<Case> cases = {
      {1, "TL+", {Q::trivial(), Q::from_algebra_(Algebra::encoder(2, Class::PNat))}},
      {1,
       "L-L-",
       {Q::from_algebra(Algebra::encoder(1, Class::PNeg)), Q::from_algebra_(Algebra::encoder(2, Class::PNeg))}},
      {1, "TF", {Q::trivial(), Q::model(Algebra::encoder(2, Class::Fin))}},
      {1, "F", {Q::from_algebra(Algebra::encoder(1, Class::Fin))}},
      {1, "P", {Q::prec(1)}},
      {1, "PFT", {Q::prec(1), Q::model(Algebra::encoder(2, Class::Fin)), Q::trivial()}},
      {1,
       "L+L+L+",
       {Q::from_algebra(Algebra::encoder(1, Class::PNat)), Q::from_algebra_(Algebra::encoder(2, Class::PNat)),
        Q::from_algebra_(Algebra::encoder(3, Class::PNat))}},
      {1, "", {}},
      // The trivial quintuple takes an index although it uses none.
      {5, "TPL-", {Q::trivial(), Q::prec(6), Q::from_algebra_(Algebra::encoder(7, Class::PNeg))}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(corewritePair_crqs(c.n, c.letters)), describe(c.quintuples)) << c.letters;
}

TEST(GItems, AlgebraLetters) {
  for (Class cls : {Class::PNat, Class::PNeg, Class::Fin})
    EXPECT_EQ(describe(fromA(1, cls)), describe(Q::from_algebra(Algebra::encoder(1, cls))));
  EXPECT_EQ(describe(fromA(2, Class::Fin)), describe(Q::model(Algebra::encoder(2, Class::Fin))));
  EXPECT_EQ(describe(fromA(3, Class::PNeg)), describe(Q::from_algebra_(Algebra::encoder(3, Class::PNeg))));
  EXPECT_EQ(describe(fromA(2, Class::PNat)), describe(Q::from_algebra_(Algebra::encoder(2, Class::PNat))));
}

// A candidate's formula on the probe problem.
std::string formulaText(const CorewritePair::Encoder& candidate) {
  return SMT::show(CorewritePair::formula(probe, candidate, probeSig));
}

TEST(GItems, GWPOCandidates) {
  EXPECT_EQ(
      formulaText(corewritePair("GTL+")),
      formulaText(CorewritePair::gwpo(0, Q::trivial(), {Q::from_algebra_(Algebra::encoder(2, Class::PNat))})));
  EXPECT_EQ(
      formulaText(corewritePair("GPFT")),
      formulaText(CorewritePair::gwpo(0, Q::prec(1), {Q::model(Algebra::encoder(2, Class::Fin)), Q::trivial()})));
  EXPECT_EQ(formulaText(corewritePair("GT")), formulaText(CorewritePair::gwpo(0, Q::trivial(), {})));

  // In GTL+ the comparison variables carry the index 0, the interpretation's
  // coefficients the index 2.
  auto [integers, booleans] = SMT::variables(CorewritePair::formula(probe, corewritePair("GTL+"), probeSig));
  ASSERT_FALSE(integers.empty());
  for (const std::string& v : integers) EXPECT_EQ(v.substr(v.size() - 2), "_2") << v;
  for (const std::string& v : booleans)
    EXPECT_TRUE(v.rfind("a_", 0) == 0 ? v.substr(v.size() - 2) == "_2" : v.substr(2, 3) == "_0_") << v;
}

TEST(GItemsDeathTest, BadItems) {
  struct Case {
    const char* item;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"G", "corewritePair: G\\(WPO\\) takes more than 1 corewrite quintuples\\."},
      {"GX", "corewritePair: failed to parse remaining X"},
      {"GTLX", "corewritePair: failed to parse remaining LX"},
      {"GL", "corewritePair: failed to parse remaining L"},
      {"GTL+L", "corewritePair: failed to parse remaining L"},
      {"GL+t", "corewritePair: failed to parse remaining t"},
      {"GT,", "corewritePair: failed to parse remaining ,"},
      {"GTL+ ", "corewritePair: failed to parse remaining  "},
      {"gT", "corewritePair: gT is not supported\\."},
  };
  for (const Case& c : cases)
    EXPECT_EXIT(corewritePair(c.item), ::testing::ExitedWithCode(1), std::string("^ovrin: ") + c.message + "\n$")
        << c.item;
  // An item is read only when the search reaches it.
  std::vector<Candidate> candidates = corewritePairs("L+,GX");
  EXPECT_EXIT(candidates[1](), ::testing::ExitedWithCode(1), "failed to parse remaining X");
}

const std::string example = ovrin::testing::sourcePath("examples/model.ari");

// The default order on the example: L-, L+, F, GTL+ and GL-L- fail, GTF
// proves it. Only the lines from the algebra's first row to the end of the
// status hold values that the solver chooses.
const char* const kGTF =
    "YES\n"
    "reachability problem:\n"
    "queries: g(x) ->> f(a,b)\n"
    "CTRS (oriented):\n"
    "  g(x) -> g(x) <== g(x) ->> f(a,b)\n"
    "  g(x) -> f(x,x)\n"
    "\n"
    "unsatisfiability by co-rewrite pair.\n"
    "co-rewrite pair based on GWPO.\n"
    "\n"
    "GWPO:\n"
    "co-rewrite quintuple 1:\n"
    "trivial (neutral) co-rewrite quintuple.\n"
    "\n"
    "co-rewrite quintuple 2-1\n"
    "model based co-rewrite quintuple (=A, ⩾A#, >A#, ⩾A#, >A#) induced by following algebra A.\n"
    "\n"
    "finite algebra:\n"
    "\n"
    "carrier: {0,1}\n"
    "interpretations:\n"
    "g_A(0) = 0\n"
    "g_A(1) = 0\n"
    "f_A(0,0) = 0\n"
    "f_A(0,1) = 0\n"
    "f_A(1,0) = 0\n"
    "f_A(1,1) = 0\n"
    "a_A = 1\n"
    "b_A = 0\n"
    "g#_A(0) = 0\n"
    "g#_A(1) = 0\n"
    "f#_A(0,0) = 0\n"
    "f#_A(0,1) = 0\n"
    "f#_A(1,0) = 1\n"
    "f#_A(1,1) = 0\n"
    "a#_A = 1\n"
    "b#_A = 1\n"
    "status:\n"
    "g: []\n"
    "f: []\n"
    "a: []\n"
    "b: []\n";

TEST(GItemsEndToEnd, OnlyGWPOProvesTheExample) {
  const std::string unsat = "unsat\n";
  const std::string solver = ovrin::testing::replayingSolver(
      {unsat, unsat, unsat, unsat, unsat, ovrin::testing::recordedAnswer("model.GTF")});
  const ovrin::testing::RunResult r = ovrin::testing::runOvrin({example}, solver);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kGTF);
  EXPECT_EQ(ovrin::testing::solverStarts(solver), 6u);
}

// The printed GWPO proof with the values of the tables and of the status
// blanked out.
std::string withoutValues(const std::string& text) {
  return std::regex_replace(std::regex_replace(text, std::regex("(_A(\\(.*\\))? = )[0-9]+\n"), "$1?\n"),
                            std::regex("(\n[^ :\n]+: \\[)[0-9,]*\\]"), "$1?]");
}

// Against the real solver: the same answer line and fixed lines; and without
// the G items no candidate succeeds.
TEST(GItemsEndToEnd, RealSolverFindsAGWPOProof) {
  const ovrin::testing::RunResult r = ovrin::testing::runOvrin({example});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(withoutValues(r.out), withoutValues(kGTF));
  EXPECT_EQ(ovrin::testing::runOvrin({"-o", "L-,L+,F", example}).out,
            "MAYBE\nno suitable co-rewrite pair is found.\n");
}

TEST(GItemsEndToEnd, BadItemsEndTheRunWhenReached) {
  struct Case {
    const char* order;
    const char* err;
    std::size_t solverStarts;
  };
  const std::vector<Case> cases = {
      {"G", "ovrin: corewritePair: G(WPO) takes more than 1 corewrite quintuples.\n", 0},
      {"GX", "ovrin: corewritePair: failed to parse remaining X\n", 0},
      {"L-,GX", "ovrin: corewritePair: failed to parse remaining X\n", 1},
  };
  for (const Case& c : cases) {
    const std::string solver = ovrin::testing::replayingSolver({"unsat\n"});
    const ovrin::testing::RunResult r = ovrin::testing::runOvrin({"-o", c.order, example}, solver);
    EXPECT_EQ(r.status, 1) << c.order;
    EXPECT_EQ(r.out, "") << c.order;
    EXPECT_EQ(r.err, c.err) << c.order;
    EXPECT_EQ(ovrin::testing::solverStarts(solver), c.solverStarts) << c.order;
  }
}

}  // namespace
}  // namespace ovrin::Main
