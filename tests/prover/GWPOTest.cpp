#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "prover/CorewritePair.hpp"
#include "prover/GWPO.hpp"
#include "smt/SMTText.hpp"
#include "support/FormulaNotation.hpp"
#include "support/SMTPrinting.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin {
namespace {

using ovrin::testing::notation;
using ovrin::testing::pair;
using ovrin::testing::term;

// Variables as their bare names.
std::string bare(const SMT::Formula& f) {
  return notation(f, [](const std::string& name) { return name; });
}

// A quintuple whose every relation answers with a variable named by the
// quintuple, the slot and the pair ("e.gt f(x) x"), and counts the calls of
// its relations, so that a formula shows which relation produced each part
// and a test sees whether any was consulted.
struct Recording {
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  CorewriteQuintuple::Encoder encoder;

  explicit Recording(const std::string& q) {
    auto relation = [q, calls = calls](std::string slot) {
      return [q, slot, calls](const Rule::Rule& p) {
        ++*calls;
        return SMT::FVar(q + "." + slot + " " + p.first.str() + " " + p.second.str());
      };
    };
    encoder = CorewriteQuintuple::Encoder{
        [q](const INF::INFProblem&, const Term::Signature&) { return SMT::FVar(q + ".side"); },
        relation("geq'"),
        relation("geq"),
        relation("gt"),
        relation("cogeq"),
        relation("cogt"),
        [q](const Algebra::Symbol& f, std::int64_t j) {
          return SMT::FVar(q + ".ws " + f.first + " " + std::to_string(j));
        },
        [](const SMT::Assignment&, const Term::Signature&) -> CorewriteQuintuple::CorewriteQuintuple {
          return CorewriteQuintuple::Trivial{};
        },
    };
  }
};

const CorewriteQuintuple::Encoder trivial = CorewriteQuintuple::trivial();

TEST(GWPO, VariableNames) {
  const Rule::Rule p = pair("f(x,c) -> g(x)");
  EXPECT_EQ(bare(GWPO::varStatus(0, "f", 1)), "G0_0_f_1");
  EXPECT_EQ(bare(GWPO::varGeq_(true, 0, p)), "G1_0_f(x,c)_g(x)");
  EXPECT_EQ(bare(GWPO::varGeq_(false, 0, p)), "C1_0_f(x,c)_g(x)");
  EXPECT_EQ(bare(GWPO::varGt_(true, 0, p)), "G2_0_f(x,c)_g(x)");
  EXPECT_EQ(bare(GWPO::varGt_(false, 0, p)), "C2_0_f(x,c)_g(x)");
  EXPECT_EQ(bare(GWPO::varLexGeq(true, 0, p, 1, 0)), "G3_0_f(x,c)_g(x)_1_0");
  EXPECT_EQ(bare(GWPO::varLexGeq(false, 0, p, 1, 0)), "C3_0_f(x,c)_g(x)_1_0");
  EXPECT_EQ(bare(GWPO::varLexGt(true, 0, p, 1, 0)), "G4_0_f(x,c)_g(x)_1_0");
  EXPECT_EQ(bare(GWPO::varLexGt(false, 0, p, 1, 0)), "C4_0_f(x,c)_g(x)_1_0");
  EXPECT_EQ(SMT::show(GWPO::varLexGeq(true, 0, p, 1, 0)), "_G3__0__f_x40_x_x44_c_x41___g_x40_x_x41___1__0");

  EXPECT_EQ(bare(GWPO::varGeq_(true, 0, pair("f(g(x),c) -> x"))), "G1_0_f(g(x),c)_x");
  EXPECT_EQ(bare(GWPO::varLexGt(true, -12, p, 10, 123)), "G4_-12_f(x,c)_g(x)_10_123");
  EXPECT_EQ(bare(GWPO::cogt(0, pair("f(y) -> x"))), "C2_0_f(y)_x");
  // Names identify terms by their printed form only: a variable and a
  // constant of one name meet in one variable.
  EXPECT_EQ(GWPO::varGt_(true, 0, {Term::V("a"), Term::F("b")}),
            GWPO::varGt_(true, 0, {Term::F("a"), Term::V("b")}));
}

TEST(GWPO, SubAndArgs) {
  struct Case {
    const char* pair;
    const char* sub;
    const char* args;
  };
  const std::vector<Case> cases = {
      {"x -> f(y)", "Or[]", "Or[]"},
      {"x -> c", "Or[]", "Or[]"},
      {"c -> x", "Or[]", "Or[]"},
      {"c -> d", "Or[]", "And[]"},
      {"f(x) -> y", "And[G0_0_f_0, G1_0_x_y]", "Or[]"},
      {"h(x) -> c", "And[G0_0_h_0, G1_0_x_c]", "And[]"},
      {"f(x,c) -> g(y,d)", "Or[And[G0_0_f_0, G1_0_x_g(y,d)], And[G0_0_f_1, G1_0_c_g(y,d)]]",
       "And[Or[Not(G0_0_g_0), G2_0_f(x,c)_y], Or[Not(G0_0_g_1), G2_0_f(x,c)_d]]"},
      {"c -> g(y)", "Or[]", "Or[Not(G0_0_g_0), G2_0_c_y]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bare(GWPO::sub(true, 0, pair(c.pair))), c.sub) << c.pair;
    EXPECT_EQ(bare(GWPO::args(true, 0, pair(c.pair))), c.args) << c.pair;
  }
  // The other copy names its comparisons "C"; the status is shared.
  EXPECT_EQ(bare(GWPO::sub(false, 3, pair("f(x) -> y"))), "And[G0_3_f_0, C1_3_x_y]");
  EXPECT_EQ(bare(GWPO::args(false, 3, pair("c -> g(y)"))), "Or[Not(G0_3_g_0), C2_3_c_y]");
}

TEST(GWPO, ChainsOfFurtherQuintuples) {
  Recording x1("x1"), x2("x2");
  const Rule::Rule p = pair("f(x) -> g(y)");
  EXPECT_EQ(bare(GWPO::lexGt(true, 0, {}, p)), "G4_0_f(x)_g(y)_0_0");
  EXPECT_EQ(bare(GWPO::lexGeq(false, 0, {}, p)), "C3_0_f(x)_g(y)_0_0");
  EXPECT_EQ(bare(GWPO::lexGt(true, 0, {x1.encoder, x2.encoder}, p)),
            "Or[x1.gt f(x) g(y), And[x1.geq f(x) g(y), Or[x2.gt f(x) g(y), And[x2.geq f(x) g(y), "
            "G4_0_f(x)_g(y)_0_0]]]]");
  EXPECT_EQ(bare(GWPO::lexGeq(false, 0, {x1.encoder}, p)),
            "Or[x1.cogt f(x) g(y), And[x1.cogeq f(x) g(y), C3_0_f(x)_g(y)_0_0]]");
  // The trivial quintuple is weak everywhere and strict nowhere: it passes on.
  EXPECT_EQ(bare(GWPO::lexGeq(true, 0, {trivial, trivial}, p)), "G3_0_f(x)_g(y)_0_0");

  // A variable side gives false without asking any quintuple, not even a
  // precedence, whose relations do not accept variables.
  *x1.calls = 0;
  for (const char* q : {"x -> f(y)", "f(y) -> x", "x -> y"})
    for (bool b : {true, false}) {
      const std::vector<CorewriteQuintuple::Encoder> es = {x1.encoder, CorewriteQuintuple::prec(1)};
      EXPECT_TRUE(GWPO::lexGt(b, 0, es, pair(q)).isBottom()) << q;
      EXPECT_TRUE(GWPO::lexGeq(b, 0, es, pair(q)).isBottom()) << q;
    }
  EXPECT_EQ(*x1.calls, 0);
}

TEST(GWPO, DefinitionsOfWeakAndStrictVariables) {
  // The trivial head quintuple, no further quintuples.
  EXPECT_EQ(bare(GWPO::geq_(true, 0, trivial, {}, pair("f(x) -> x"))), "And[G0_0_f_0, G1_0_x_x]");
  EXPECT_EQ(bare(GWPO::geq_(true, 0, trivial, {}, pair("f(x) -> g(x)"))),
            "Or[And[G0_0_f_0, G1_0_x_g(x)], And[Or[Not(G0_0_g_0), G2_0_f(x)_x], G3_0_f(x)_g(x)_0_0]]");
  EXPECT_EQ(bare(GWPO::gt_(true, 0, trivial, {}, pair("f(x) -> g(x)"))),
            "Or[And[G0_0_f_0, G1_0_x_g(x)], And[Or[Not(G0_0_g_0), G2_0_f(x)_x], G4_0_f(x)_g(x)_0_0]]");

  // The head quintuple's strict component first, then its weak one.
  Recording e("e"), x("x");
  EXPECT_EQ(bare(GWPO::gt_(false, 0, e.encoder, {x.encoder}, pair("c -> d"))),
            "Or[e.cogt c d, And[e.cogeq c d, Or[x.cogt c d, And[x.cogeq c d, C4_0_c_d_0_0]]]]");
  EXPECT_EQ(bare(GWPO::geq_(true, 0, e.encoder, {x.encoder}, pair("f(y) -> x"))),
            "Or[e.gt f(y) x, And[e.geq f(y) x, And[G0_0_f_0, G1_0_y_x]]]");

  // Equal terms are weakly related without asking any quintuple; the strict
  // definition has no such case.
  *e.calls = 0;
  EXPECT_TRUE(GWPO::geq_(true, 0, e.encoder, {x.encoder}, pair("x -> x")).isTop());
  EXPECT_TRUE(GWPO::geq_(false, 0, e.encoder, {x.encoder}, pair("f(x) -> f(x)")).isTop());
  EXPECT_EQ(*e.calls, 0);
  EXPECT_EQ(bare(GWPO::gt_(true, 0, e.encoder, {x.encoder}, pair("x -> x"))), "e.gt x x");
  EXPECT_EQ(*e.calls, 2);

  // A head quintuple that is strict on the pair decides alone.
  CorewriteQuintuple::Encoder strict = trivial;
  strict._gt = trivial._geq;
  *x.calls = 0;
  EXPECT_TRUE(GWPO::gt_(true, 0, strict, {x.encoder}, pair("f(x) -> g(x)")).isTop());
  EXPECT_EQ(*x.calls, 0);
}

TEST(GWPO, LexicographicDefinitions) {
  const Rule::Rule p = pair("f(a) -> g(d)");
  EXPECT_EQ(bare(GWPO::lexGt_(false, 0, p, 0, 0)),
            "Or[And[G0_0_f_0, G0_0_g_0, Or[C2_0_a_d, And[C1_0_a_d, C4_0_f(a)_g(d)_1_1]]], "
            "And[Not(G0_0_f_0), C4_0_f(a)_g(d)_1_0], And[Not(G0_0_g_0), C4_0_f(a)_g(d)_0_1]]");
  EXPECT_EQ(bare(GWPO::lexGeq_(true, 0, p, 0, 0)),
            "Or[And[G0_0_f_0, G0_0_g_0, Or[G2_0_a_d, And[G1_0_a_d, G3_0_f(a)_g(d)_1_1]]], "
            "And[Not(G0_0_f_0), G3_0_f(a)_g(d)_1_0], And[Not(G0_0_g_0), G3_0_f(a)_g(d)_0_1]]");

  struct End {
    std::int64_t j, k;
    const char* weak;
    const char* strict;
  };
  const std::vector<End> ends = {
      {1, 1, "And[]", "Or[]"},
      {0, 1, "And[]", "G0_0_f_0"},
      {1, 0, "Not(G0_0_g_0)", "Or[]"},
  };
  for (const End& end : ends)
    for (bool b : {true, false}) {
      EXPECT_EQ(bare(GWPO::lexGeq_(b, 0, p, end.j, end.k)), end.weak) << end.j << end.k;
      EXPECT_EQ(bare(GWPO::lexGt_(b, 0, p, end.j, end.k)), end.strict) << end.j << end.k;
    }
  // Longer rests: every remaining position of t outside the status, or some
  // remaining position of s in it.
  const Rule::Rule q = pair("f(a,b,c) -> g(a,b,c)");
  EXPECT_EQ(bare(GWPO::lexGeq_(true, 0, q, 3, 1)), "And[Not(G0_0_g_1), Not(G0_0_g_2)]");
  EXPECT_EQ(bare(GWPO::lexGt_(true, 0, q, 1, 3)), "Or[G0_0_f_1, G0_0_f_2]");
  // Constants: the ends at once.
  EXPECT_TRUE(GWPO::lexGeq_(true, 0, pair("c -> d"), 0, 0).isTop());
  EXPECT_TRUE(GWPO::lexGt_(true, 0, pair("c -> d"), 0, 0).isBottom());
}

TEST(GWPODeathTest, LexicographicDefinitionsRejectVariables) {
  for (const char* p : {"x -> f(y)", "f(y) -> x", "x -> c"}) {
    EXPECT_EXIT(GWPO::lexGeq_(true, 0, pair(p), 0, 0), ::testing::ExitedWithCode(1),
                "^ovrin: lexGeq': undefined case\n$");
    EXPECT_EXIT(GWPO::lexGt_(false, 0, pair(p), 1, 1), ::testing::ExitedWithCode(1),
                "^ovrin: lexGt': undefined case\n$");
  }
}

TEST(GWPO, WeakRelationOfThePair) {
  EXPECT_EQ(bare(GWPO::geq(0, trivial, {trivial}, pair("f(y) -> x"))), "G1_0_f(y)_x");
  Recording e("e"), x1("x1"), x2("x2");
  EXPECT_EQ(bare(GWPO::geq(2, e.encoder, {x1.encoder, x2.encoder}, pair("x -> y"))),
            "And[G1_2_x_y, e.geq' x y, x1.geq' x y, x2.geq' x y]");
}

std::vector<std::string> shown(const std::vector<Rule::Rule>& pairs) {
  std::vector<std::string> out;
  for (const auto& [s, t] : pairs) out.push_back(s.str() + " " + t.str());
  return out;
}

TEST(GWPO, ComparisonPairs) {
  using V = std::vector<std::string>;
  const CRule::CRule gx{{}, pair("g(x) -> x")};
  EXPECT_EQ(shown(GWPO::comparisonPairs(INF::Oriented({gx}, {pair("x ->> f(y)")}))),
            (V{"f(y) x", "y x", "g(x) x", "x x"}));

  // A condition repeating the query adds nothing; a rule adds only its new
  // pairs, in its own order, after all earlier ones.
  const CRule::CRule conditional{{pair("a ->> f(b)")}, pair("h(b) -> a")};
  const CRule::CRule fh{{}, pair("f(b) -> h(b)")};
  EXPECT_EQ(shown(GWPO::comparisonPairs(INF::Oriented({conditional, fh}, {pair("a ->> f(b)")}))),
            (V{"f(b) a", "b a", "h(b) a", "f(b) h(b)", "f(b) b", "b h(b)", "b b"}));

  // Several queries are taken in order, before the rules.
  EXPECT_EQ(
      shown(GWPO::comparisonPairs(INF::Oriented({{{}, pair("c -> d")}}, {pair("a ->> b"), pair("b ->> g(a)")}))),
      (V{"b a", "g(a) b", "a b", "c d"}));
}

// The first variable of each element of a side condition: the variable the
// element defines (the element itself for a lone variable).
std::vector<std::string> definedVariables(const SMT::Formula& f) {
  std::vector<std::string> out;
  for (SMT::Formula c : f.operands()) {
    while (c.kind() == SMT::FormulaKind::And || c.kind() == SMT::FormulaKind::Or) c = c.operands().front();
    out.push_back(c.kind() == SMT::FormulaKind::Not ? bare(c.operand()) : bare(c));
  }
  return out;
}

TEST(GWPO, SideConditionGroups) {
  Recording e("e"), x1("x1"), x2("x2");
  const CRule::CRule gx{{}, pair("g(x) -> x")};
  const INF::INFProblem problem = INF::Oriented({gx}, {pair("x ->> f(y)")});
  const Term::Signature sig = {{"f", 1}, {"g", 1}};
  const std::vector<CorewriteQuintuple::Encoder> es = {x1.encoder, x2.encoder};
  const SMT::Formula side = GWPO::side_condition(0, e.encoder, es, problem, sig);

  SMT::Formulas expected = {
      SMT::FVar("e.side"),
      SMT::FVar("x1.side"),
      SMT::FVar("x2.side"),
      SMT::Or({SMT::Not(GWPO::varStatus(0, "f", 0)), SMT::FVar("e.ws f 0")}),
      SMT::Or({SMT::Not(GWPO::varStatus(0, "g", 0)), SMT::FVar("e.ws g 0")}),
  };
  for (const char* p : {"f(y) -> x", "y -> x", "g(x) -> x", "x -> x"})
    for (bool b : {true, false}) {
      const Rule::Rule q = pair(p);
      expected.push_back(
          SMT::conj({SMT::disj({SMT::Not(GWPO::varGeq_(b, 0, q)), GWPO::geq_(b, 0, e.encoder, es, q)}),
                     SMT::disj({SMT::Not(GWPO::varGt_(b, 0, q)), GWPO::gt_(b, 0, e.encoder, es, q)})}));
    }
  EXPECT_EQ(side, SMT::And(expected));
  // Every pair has a variable side: no lexicographic element.
  EXPECT_EQ(definedVariables(side),
            (std::vector<std::string>{"e.side", "x1.side", "x2.side", "G0_0_f_0", "G0_0_g_0", "G1_0_f(y)_x",
                                      "C1_0_f(y)_x", "G1_0_y_x", "C1_0_y_x", "G1_0_g(x)_x", "C1_0_g(x)_x",
                                      "G2_0_x_x", "C2_0_x_x"}));
  // The first pair's elements, in full; the pair of equal terms keeps only
  // its strict implication.
  EXPECT_EQ(bare(side.operands()[5]),
            "And[Or[Not(G1_0_f(y)_x), Or[e.gt f(y) x, And[e.geq f(y) x, And[G0_0_f_0, G1_0_y_x]]]], "
            "Or[Not(G2_0_f(y)_x), Or[e.gt f(y) x, And[e.geq f(y) x, And[G0_0_f_0, G1_0_y_x]]]]]");
  EXPECT_EQ(bare(side.operands()[11]), "Or[Not(G2_0_x_x), e.gt x x]");
}

TEST(GWPO, LexicographicElementsOfASideCondition) {
  // A query between constants: one pair, two elements.
  const SMT::Formula constants =
      GWPO::side_condition(0, trivial, {}, INF::Oriented({}, {pair("d ->> c")}), {{"c", 0}, {"d", 0}});
  EXPECT_EQ(definedVariables(constants),
            (std::vector<std::string>{"G1_0_c_d", "C1_0_c_d", "G4_0_c_d_0_0", "C4_0_c_d_0_0"}));
  // The weak lexicographic definition at the end is true and drops out.
  EXPECT_EQ(bare(constants.operands()[2]), "Not(G4_0_c_d_0_0)");

  // (f(a), g(b,c)): twelve elements, positions of s outside, of t inside,
  // the relation copy before the co-relation copy.
  const SMT::Formula side = GWPO::side_condition(0, trivial, {}, INF::Oriented({}, {pair("g(b,c) ->> f(a)")}),
                                                 {{"f", 1}, {"a", 0}, {"g", 2}, {"b", 0}, {"c", 0}});
  const std::string infix = "_0_f(a)_g(b,c)_";
  std::vector<std::string> lex;
  for (const std::string& v : definedVariables(side))
    if (v.find(infix) == 2) lex.push_back(v.substr(0, 1) + v.substr(2 + infix.size()));
  EXPECT_EQ(lex, (std::vector<std::string>{"G0_0", "C0_0", "G0_1", "C0_1", "G0_2", "C0_2", "G1_0", "C1_0", "G1_1",
                                           "C1_1", "G1_2", "C1_2"}));
}

TEST(GWPO, SideConditionDropsTrueElements) {
  // The trivial head is weakly simple everywhere, so no status element
  // remains; the quintuples' side conditions are true as well. The pair of
  // equal terms keeps only its strict element, and so does every
  // lexicographic element whose weak definition is true (t has no argument).
  const INF::INFProblem problem = INF::Oriented({}, {pair("c ->> f(c)")});
  EXPECT_EQ(definedVariables(GWPO::side_condition(0, trivial, {trivial}, problem, {{"f", 1}, {"c", 0}})),
            (std::vector<std::string>{"G1_0_f(c)_c", "C1_0_f(c)_c", "G2_0_c_c", "C2_0_c_c", "G4_0_f(c)_c_0_0",
                                      "C4_0_f(c)_c_0_0", "G4_0_f(c)_c_1_0", "C4_0_f(c)_c_1_0", "G4_0_c_c_0_0",
                                      "C4_0_c_c_0_0"}));
}

TEST(GWPODeathTest, SideConditionFailures) {
  const CRule::CRule gx{{}, pair("g(x) -> x")};
  for (INF::Kind kind : {INF::Kind::SemiEquational, INF::Kind::Join})
    EXPECT_EXIT(GWPO::side_condition(0, trivial, {}, INF::INFProblem{kind, {gx}, {pair("a ->> b")}}, {}),
                ::testing::ExitedWithCode(1), "^ovrin: assumes oriented CTRS\n$");
  // A precedence has no order on variables: as the head quintuple it keeps
  // ending the run on the first pair with a variable side rather than
  // guessing one.
  EXPECT_EXIT(GWPO::side_condition(0, CorewriteQuintuple::prec(1), {}, INF::Oriented({gx}, {pair("x ->> f(y)")}),
                                   {{"f", 1}, {"g", 1}}),
              ::testing::ExitedWithCode(1), "^ovrin: gt: should not be called to f\\(y\\) and x\n$");
}

TEST(GWPO, DecodeAndPrint) {
  const Term::Signature sig = {{"f", 3}, {"c", 0}, {"g", 1}};
  const SMT::Assignment m({{"G0_0_f_1", 0}, {"G0_0_f_2", 1}, {"G0_0_g_0", 0}, {"G0_1_f_0", 0}});
  // Absent variables count as true.
  EXPECT_EQ(GWPO::decodeAF(0, {"f", 3}, m), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(GWPO::decodeAF(0, {"c", 0}, m).empty());
  EXPECT_EQ(Status::showStatus(GWPO::decodeArgumentFiltering(0, sig, m)), "status:\nf: [1,3]\nc: []\ng: []");
  EXPECT_EQ(Status::showStatus(GWPO::decodeArgumentFiltering(1, sig, m)), "status:\nf: [2,3]\nc: []\ng: [1]");

  const GWPO::Param three = GWPO::decode(0, trivial, {trivial, trivial}, SMT::Assignment(), {{"f", 1}});
  EXPECT_EQ(three.further.size(), 2u);
  EXPECT_EQ(CorewritePair::show(CorewritePair::GWPO{three}),
            "co-rewrite pair based on GWPO.\n"
            "\n"
            "GWPO:\n"
            "co-rewrite quintuple 1:\n"
            "trivial (neutral) co-rewrite quintuple.\n"
            "\n"
            "co-rewrite quintuple 2-1\n"
            "trivial (neutral) co-rewrite quintuple.\n"
            "\n"
            "\n"
            "co-rewrite quintuple 2-2\n"
            "trivial (neutral) co-rewrite quintuple.\n"
            "\n"
            "status:\n"
            "f: [1]");

  // Without further quintuples the head's text runs straight into the status.
  const GWPO::Param head = GWPO::decode(0, CorewriteQuintuple::prec(1), {}, SMT::Assignment(), {{"c", 0}});
  EXPECT_TRUE(head.further.empty());
  EXPECT_EQ(GWPO::showParam(head),
            "GWPO:\nco-rewrite quintuple 1:\nco-rewrite quintuple induced by the following precedence:\n"
            "c >= c\nc > c\nstatus:\nc: []");
}

TEST(GWPO, CorewritePairEncoder) {
  Recording e("e"), x("x");
  const std::vector<CorewriteQuintuple::Encoder> es = {x.encoder};
  const CorewritePair::Encoder enc = CorewritePair::gwpo(4, e.encoder, es);
  EXPECT_EQ(*e.calls, 0);
  const Rule::Rule p = pair("f(x) -> g(y)");
  EXPECT_EQ(enc._geq(p), GWPO::geq(4, e.encoder, es, p));
  EXPECT_EQ(bare(enc._gt(p)), "C2_4_f(x)_g(y)");
  const INF::INFProblem problem = INF::Oriented({}, {pair("a ->> f(b)")});
  const Term::Signature sig = {{"a", 0}, {"f", 1}, {"b", 0}};
  EXPECT_EQ(enc._side_condition(problem, sig), GWPO::side_condition(4, e.encoder, es, problem, sig));
  const CorewritePair::CorewritePair decoded = enc._decode(SMT::Assignment({{"G0_4_f_0", 0}}), sig);
  EXPECT_EQ(Status::showStatus(std::get<CorewritePair::GWPO>(decoded).param.status),
            "status:\na: []\nf: []\nb: []");
}

}  // namespace
}  // namespace ovrin
