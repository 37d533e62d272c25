/*
 * Encodes a symbol precedence as Boolean SMT variables for each ordered pair of names, and
 * side_condition constrains them to a strict total order with its weak companion. gt, geq, cogt
 * and cogeq reduce a rule pair to the variable of its two root names, or its negation. decode
 * reads the same variables back from a model, and showPrecedence prints the result. All names come
 * from varS and varW, so the encoding and the decoding agree only when k and the signature are the
 * same.
 */
#include "algebra/Precedence.hpp"

#include <vector>

#include "util/Fatal.hpp"

namespace ovrin::Precedence {

namespace {

// The name joins family, k, f and g: for "S_", 3, "f", "g" it is "S_3_f_g".
SMT::Formula variable(const char* family, std::int64_t k, const std::string& f, const std::string& g) {
  std::string name = family;
  name += std::to_string(k);
  name += '_';
  name += f;
  name += '_';
  name += g;
  return SMT::FVar(name);
}

// The root names of two applications; `operation` names the caller in the
// message when a side is a variable.
std::pair<const std::string&, const std::string&> roots(const char* operation, const Rule::Rule& p) {
  const auto& [s, t] = p;
  if (s.isVariable() || t.isVariable()) {
    std::string message = operation;
    message += ": should not be called to ";
    Term::appendTo(message, s);
    message += " and ";
    Term::appendTo(message, t);
    fatal(message);
  }
  return {s.name(), t.name()};
}

// The names of the signature's entries, one per entry, repeats kept.
std::vector<std::string> names(const Term::Signature& sig) {
  std::vector<std::string> a;
  a.reserve(sig.size());
  for (const auto& entry : sig) a.push_back(entry.first);
  return a;
}

// The strict and weak variables of every ordered pair of positions in A, so
// that the cubic side condition builds each name only once.
struct Table {
  std::size_t n;
  std::vector<SMT::Formula> strict, weak;  // row-major: [x * n + y]

  // Cell x * n + y holds the variable of (a[x], a[y]). A name repeated in the signature fills
  // several cells with the same variable name.
  Table(std::int64_t k, const std::vector<std::string>& a) : n(a.size()) {
    strict.reserve(n * n);
    weak.reserve(n * n);
    for (const std::string& x : a)
      for (const std::string& y : a) {
        strict.push_back(varS(k, x, y));
        weak.push_back(varW(k, x, y));
      }
  }
  const SMT::Formula& S(std::size_t x, std::size_t y) const { return strict[x * n + y]; }
  const SMT::Formula& W(std::size_t x, std::size_t y) const { return weak[x * n + y]; }
};

// (a and b) implies c, in the shape the formula's text depends on.
SMT::Formula chain(const SMT::Formula& a, const SMT::Formula& b, const SMT::Formula& c) {
  return SMT::disj({SMT::neg(SMT::conj({a, b})), c});
}

// One line of pairs "f<op>g" joined by "; ".
void appendRelation(std::string& out, const Relation& r, const char* op) {
  bool first = true;
  for (const auto& [f, g] : r) {
    if (!first) out += "; ";
    first = false;
    out += f;
    out += op;
    out += g;
  }
  out += '\n';
}

}  // namespace

SMT::Formula varS(std::int64_t k, const std::string& f, const std::string& g) { return variable("S_", k, f, g); }

SMT::Formula varW(std::int64_t k, const std::string& f, const std::string& g) { return variable("W_", k, f, g); }

SMT::Formula gt(std::int64_t k, const Rule::Rule& p) {
  auto [f, g] = roots("gt", p);
  return varS(k, f, g);
}

SMT::Formula geq(std::int64_t k, const Rule::Rule& p) {
  auto [f, g] = roots("geq", p);
  return varW(k, f, g);
}

SMT::Formula cogt(std::int64_t k, const Rule::Rule& p) {
  auto [f, g] = roots("cogt", p);
  return SMT::Not(varW(k, g, f));
}

SMT::Formula cogeq(std::int64_t k, const Rule::Rule& p) {
  auto [f, g] = roots("cogeq", p);
  return SMT::Not(varS(k, g, f));
}

// The conjunct counts are n³ for transitivity, n² for strict-implies-weak, at most n² for totality
// and n for reflexivity, which is what the reserve allows for.
SMT::Formula side_condition(std::int64_t k, const Term::Signature& sig) {
  const std::vector<std::string> a = names(sig);
  const std::size_t n = a.size();
  const Table v(k, a);
  SMT::Formulas conjuncts;
  conjuncts.reserve(n * n * n + 2 * n * n + n);
  for (std::size_t x = 0; x < n; ++x)
    for (std::size_t y = 0; y < n; ++y)
      for (std::size_t z = 0; z < n; ++z)
        conjuncts.push_back(
            SMT::conj({chain(v.W(x, y), v.W(y, z), v.W(x, z)), chain(v.S(x, y), v.S(y, z), v.S(x, z)),
                       chain(v.W(x, y), v.S(y, z), v.S(x, z)), chain(v.S(x, y), v.W(y, z), v.S(x, z))}));
  for (std::size_t x = 0; x < n; ++x)
    for (std::size_t y = 0; y < n; ++y) conjuncts.push_back(SMT::disj({SMT::Not(v.S(x, y)), v.W(x, y)}));
  for (std::size_t x = 0; x < n; ++x)
    for (std::size_t y = 0; y < n; ++y)
      if (a[x] != a[y]) conjuncts.push_back(SMT::disj({v.S(x, y), v.S(y, x)}));
  // Each name is weakly but never strictly above itself.
  for (std::size_t x = 0; x < n; ++x) conjuncts.push_back(SMT::conj({v.W(x, x), SMT::Not(v.S(x, x))}));
  return SMT::conj(std::move(conjuncts));
}

PrecedencePair decode(std::int64_t k, const SMT::Assignment& m, const Term::Signature& sig) {
  const std::vector<std::string> a = names(sig);
  PrecedencePair q;
  // Every ordered pair is read, repeats included; the sets drop the duplicates.
  for (const std::string& x : a)
    for (const std::string& y : a) {
      if (SMT::evalFormula(m, varW(k, x, y))) q.weak.emplace(x, y);
      if (SMT::evalFormula(m, varS(k, x, y))) q.strict.emplace(x, y);
    }
  return q;
}

std::string showPrecedence(const PrecedencePair& q) {
  std::string out;
  appendRelation(out, q.weak, " >= ");
  appendRelation(out, q.strict, " > ");
  return out;
}

}  // namespace ovrin::Precedence
