/*
 * Checks an answer that claims unsatisfiability by a co-rewrite pair. proofFault reads the
 * problem, tuples its queries into one and cuts the printed pair out of the answer. It reads the
 * pair back through readPair, readAlgebra, readLine and readPolynomial, and requires that printing
 * what was read gives the same text. It then checks the algebra, with finiteFault for tables and
 * polynomialFault for linear interpretations; both end in orientationFault with their weak and
 * strict relations. The result is empty when the proof checks and otherwise a sentence naming the
 * first fault. Read errors are exceptions caught in proofFault.
 */
#include "support/ProofCheck.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

#include "algebra/Finite.hpp"
#include "algebra/Polynomial.hpp"
#include "prover/CorewritePair.hpp"
#include "rewriting/ARIParser.hpp"
#include "rewriting/CRule.hpp"
#include "rewriting/INF.hpp"

namespace ovrin::testing {
namespace {

using Relation = std::function<bool(const Rule::Rule&)>;

// ---- reading the printed pair back ----

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  // Every separator splits, so "a,,b" gives {"a", "", "b"}, and empty text gives one empty piece.
  std::vector<std::string> out;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;
       text.remove_prefix(at + separator.size()))
    out.emplace_back(text.substr(0, at));
  out.emplace_back(text);
  return out;
}

// A line "f_A(x1,x2) = x1 + 2 x2 + -1", "c_A = 0" or "f_A(0,1) = 1": the
// symbol, the arguments as written (none for a constant) and the value.
struct Line {
  std::string symbol;
  std::vector<std::string> args;
  std::string value;
};

// The value is everything after the first " = ". For "f_A(x1,x2) = x1 + 2 x2 + -1", the last "_A("
// yields the args {"x1", "x2"} and the symbol "f". For "c_A = 0", the "_A" suffix is cut and there
// are no args.
Line readLine(std::string_view line) {
  const std::size_t eq = line.find(" = ");
  if (eq == std::string_view::npos) throw std::invalid_argument("no value");
  std::string_view left = line.substr(0, eq);
  Line out{"", {}, std::string(line.substr(eq + 3))};
  if (left.ends_with(')')) {
    const std::size_t open = left.rfind("_A(");
    if (open == std::string_view::npos) throw std::invalid_argument("no symbol");
    // The arguments run from after "_A(" to just before the final ')', hence the length of size -
    // open - 4.
    out.args = split(left.substr(open + 3, left.size() - open - 4), ",");
    left = left.substr(0, open);
  } else {
    if (!left.ends_with("_A")) throw std::invalid_argument("no symbol");
    left.remove_suffix(2);
  }
  out.symbol = left;
  return out;
}

// Each " + " part without 'x' sets the constant; "xk" or "c xk" sets the coefficient of argument
// k. For "x1 + 2 x2 + -1", this gives coefficients {1, 2} and constant -1; stoll reads "2 " as 2.
// An argument number beyond the arity throws from at().
Polynomial::Interpretation readPolynomial(std::string_view line) {
  const Line l = readLine(line);
  Polynomial::Interpretation entry{l.symbol, 0, std::vector<std::int64_t>(l.args.size(), 0)};
  for (const std::string& monomial : split(l.value, " + ")) {
    const std::size_t x = monomial.find('x');
    if (x == std::string::npos) {
      entry.constant = std::stoll(monomial);
      continue;
    }
    entry.coefficients.at(std::stoul(monomial.substr(x + 1)) - 1) = x == 0 ? 1 : std::stoll(monomial.substr(0, x));
  }
  return entry;
}

// The lines of an algebra as Algebra::show prints it, from its header on.
ovrin::Algebra::Algebra readAlgebra(const std::vector<std::string>& lines) {
  const std::string& header = lines.at(0);
  if (header == "finite algebra:") {
    Finite::FiniteAlgebra algebra{static_cast<std::int64_t>(split(lines.at(2), ",").size()), {}};
    for (std::size_t i = 4; i < lines.size() && !lines[i].empty(); ++i) {
      const Line l = readLine(lines[i]);
      Finite::Values args;
      for (const std::string& a : l.args) args.push_back(std::stoll(a));
      if (algebra.interpretations.empty() || algebra.interpretations.back().first != l.symbol)
        algebra.interpretations.push_back({l.symbol, {}});
      algebra.interpretations.back().second.emplace_back(args, std::stoll(l.value));
    }
    return ovrin::Algebra::Finite{algebra};
  }
  Polynomial::LinearInterpretation interpretation;
  for (std::size_t i = 2; i < lines.size() && !lines[i].empty(); ++i)
    interpretation.push_back(readPolynomial(std::string_view(lines[i]).substr(2)));
  if (header == "linear polynomial interpretations on natural numbers:")
    return ovrin::Algebra::PolyNat{interpretation};
  if (header == "linear polynomial interpretations on integers below 0:")
    return ovrin::Algebra::PolyNeg{interpretation};
  throw std::invalid_argument("unknown algebra");
}

// The printed pair, from its header line on; what it does not say is read
// loosely, as the printed form of what was read must give the text again.
CorewritePair::CorewritePair readPair(const std::string& text) {
  const std::vector<std::string> lines = split(text, "\n");
  if (lines.size() < 3) throw std::invalid_argument("no algebra");
  const ovrin::Algebra::Algebra algebra = readAlgebra({lines.begin() + 2, lines.end()});
  if (lines[0] == "co-rewrite pair (\u2A7EA, >A) based on following algebra A.")
    return CorewritePair::Algebra{algebra};
  if (lines[0] == "co-rewrite pair (=A \u2229 \u2A7EA#, >A#) based on following algebra A.")
    return CorewritePair::Model{algebra};
  throw std::invalid_argument("unknown pair");
}

// ---- checking it ----

// The query strictly reversed, and every rule weakly oriented or with a
// condition strictly reversed.
std::string orientationFault(const INF::INFProblem& problem, const Relation& weak, const Relation& strict) {
  const Rule::Rule& query = problem.queries.front();
  if (!strict(Rule::flip(query))) return "the query " + CRule::showCondition(query) + " is not strictly reversed";
  for (const CRule::CRule& rule : problem.rules)
    if (!weak(rule.rule) && std::none_of(rule.conditions.begin(), rule.conditions.end(),
                                         [&](const CRule::Condition& c) { return strict(Rule::flip(c)); }))
      return "the rule " + CRule::showCRule(rule) +
             " is not weakly oriented and has no condition strictly reversed";
  return "";
}

// s >=A t (or s >A t) for every valuation of the variables: a linear
// polynomial is >= 0 (> 0) on the naturals exactly when its constant is and
// no coefficient is below 0, on the non-positive integers exactly when its
// constant is and no coefficient is above 0.
bool polynomialHolds(const Polynomial::LinearInterpretation& interpretation, bool nonPositive, bool strict,
                     const Rule::Rule& pair) {
  const Polynomial::LinearPolynomial difference =
      Polynomial::plus({Polynomial::interpret(interpretation, pair.first),
                        Polynomial::times(-1, Polynomial::interpret(interpretation, pair.second))});
  const std::int64_t constant = Polynomial::coefficient("", difference);
  if (strict ? constant <= 0 : constant < 0) return false;
  return std::none_of(difference.begin(), difference.end(), [nonPositive](const auto& monomial) {
    return !monomial.first.empty() && (nonPositive ? monomial.second > 0 : monomial.second < 0);
  });
}

// Every symbol of the problem's signature needs an interpretation of its arity; its carrier and
// monotonicity are checked before the rules.
std::string polynomialFault(const INF::INFProblem& problem, const Polynomial::LinearInterpretation& interpretation,
                            bool nonPositive) {
  for (const auto& [name, n] : CorewritePair::signature(problem)) {
    const std::string& f = name;  // clang++ 14 captures no structured binding
    const auto entry = std::find_if(interpretation.begin(), interpretation.end(),
                                    [&](const Polynomial::Interpretation& e) { return e.symbol == f; });
    if (entry == interpretation.end() || entry->coefficients.size() != static_cast<std::size_t>(n))
      return "no interpretation of " + f + "/" + std::to_string(n);
    // The constant keeps the values in the carrier; coefficients of at least
    // 0 keep them there too and make the interpretation weakly monotone.
    if (nonPositive ? entry->constant > 0 : entry->constant < 0)
      return f + "_A leaves the carrier: its constant is " + std::to_string(entry->constant);
    for (std::int64_t c : entry->coefficients)
      if (c < 0) return f + "_A is not weakly monotone: a coefficient is " + std::to_string(c);
  }
  return orientationFault(
      problem, [&](const Rule::Rule& p) { return polynomialHolds(interpretation, nonPositive, false, p); },
      [&](const Rule::Rule& p) { return polynomialHolds(interpretation, nonPositive, true, p); });
}

// The argument vectors of an n-ary symbol on the carrier, in table order.
std::vector<Finite::Values> argumentVectors(std::int64_t size, std::int64_t n) {
  std::vector<std::string> positions;
  for (std::int64_t i = 0; i < n; ++i) positions.push_back(std::to_string(i));
  std::vector<Finite::Values> out;
  for (const Finite::VariableAssignment& sigma : Finite::assignments(size, positions)) {
    Finite::Values args;
    for (const auto& position : sigma) args.push_back(position.second);
    out.push_back(args);
  }
  return out;
}

// Returns null when the table has no row for these arguments.
const std::int64_t* valueAt(const Finite::Graph& graph, const Finite::Values& args) {
  for (const auto& [row, value] : graph)
    if (row == args) return &value;
  return nullptr;
}

// A model pair (=A ∩ ⩾A#, >A#) compares root-marked terms; a variable side
// has no marked form, and the marked comparison is then false.
std::string finiteFault(const INF::INFProblem& problem, const Finite::FiniteAlgebra& algebra, bool model) {
  const Term::Signature base = CorewritePair::signature(problem);
  // A model pair is checked on the signature extended for the marked symbols.
  for (const auto& [name, n] : model ? CorewritePair::via_model_sigext(base) : base) {
    const std::string& f = name;  // clang++ 14 captures no structured binding
    const auto entry = std::find_if(algebra.interpretations.begin(), algebra.interpretations.end(),
                                    [&](const auto& e) { return e.first == f; });
    if (entry == algebra.interpretations.end()) return "no table of " + f;
    for (const Finite::Values& args : argumentVectors(algebra.size, n)) {
      const std::int64_t* value = valueAt(entry->second, args);
      if (!value) return "the table of " + f + " is not complete";
      if (*value < 0 || *value >= algebra.size) return f + "_A leaves the carrier";
      // Only for the algebra pair: raising one argument by one must not lower the value. On
      // carrier {0,1}, f(0,1)=1 with f(1,1)=0 fails; a raised argument past the carrier has no row
      // and is skipped.
      for (std::size_t i = 0; i < args.size() && !model; ++i) {
        Finite::Values above = args;
        ++above[i];
        const std::int64_t* next = valueAt(entry->second, above);
        if (next && *next < *value) return f + "_A is not weakly monotone";
      }
    }
  }
  using Compare = bool (*)(const Finite::FiniteAlgebra&, const Term::Term&, const Term::Term&);
  // Either side being a variable makes the comparison false.
  auto marked = [&algebra](Compare compare, const Rule::Rule& p) {
    return !p.first.isVariable() && !p.second.isVariable() &&
           compare(algebra, Term::sharp(p.first), Term::sharp(p.second));
  };
  if (model)
    return orientationFault(
        problem,
        [&](const Rule::Rule& p) { return Finite::eq_A(algebra, p.first, p.second) && marked(Finite::geq_A, p); },
        [&](const Rule::Rule& p) { return marked(Finite::gt_A, p); });
  return orientationFault(
      problem, [&](const Rule::Rule& p) { return Finite::geq_A(algebra, p.first, p.second); },
      [&](const Rule::Rule& p) { return Finite::gt_A(algebra, p.first, p.second); });
}

}  // namespace

// The answer must begin with "YES\n" (rfind at 0 tests the prefix) and contain the marker, and the
// text after the marker must be the printed pair followed by one line feed.
std::string proofFault(const std::string& problemFile, const std::string& answer) {
  const auto read = ARIParser::readARI(problemFile);
  if (!std::holds_alternative<INF::INFProblem>(read)) return "the problem cannot be read";
  const INF::INFProblem& given = std::get<INF::INFProblem>(read);
  // Tupling the queries leaves one query, the one orientationFault reads first.
  const INF::INFProblem problem = INF::Oriented(given.rules, {INF::tupling(given.queries)});

  constexpr std::string_view marker = "unsatisfiability by co-rewrite pair.\n";
  const std::size_t at = answer.find(marker);
  if (answer.rfind("YES\n", 0) != 0 || at == std::string::npos) return "the answer gives no co-rewrite pair";
  const std::string text = answer.substr(at + marker.size());
  std::optional<CorewritePair::CorewritePair> pair;
  try {
    pair = readPair(text);
  } catch (const std::exception&) {
  }
  // Reading loosely is sound only because the printed form of what was read must reproduce the
  // text exactly.
  if (!pair || CorewritePair::show(*pair) + "\n" != text)
    return "the co-rewrite pair cannot be read back:\n" + text;

  const auto* model = std::get_if<CorewritePair::Model>(&*pair);
  const ovrin::Algebra::Algebra& algebra =
      model ? model->algebra : std::get<CorewritePair::Algebra>(*pair).algebra;
  if (const auto* finite = std::get_if<ovrin::Algebra::Finite>(&algebra))
    return finiteFault(problem, finite->algebra, model != nullptr);
  // A polynomial algebra cannot back a model pair.
  if (model) return "a model pair needs an algebra on {0,1}";
  if (const auto* natural = std::get_if<ovrin::Algebra::PolyNat>(&algebra))
    return polynomialFault(problem, natural->interpretation, false);
  return polynomialFault(problem, std::get<ovrin::Algebra::PolyNeg>(algebra).interpretation, true);
}

}  // namespace ovrin::testing
