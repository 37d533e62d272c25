/*
 * Prints linear polynomial interpretations and evaluates terms into linear polynomials. A
 * LinearPolynomial is a list of (name, coefficient) pairs, and the empty name holds the constant.
 * interpret recurses through a term, scales each argument's polynomial by that position's
 * coefficient with times, and merges the parts with plus. normalize then leaves each name once, in
 * first-seen order. Coefficient arithmetic is done on unsigned 64-bit values, so sums and products
 * are taken modulo 2^64.
 */
#include "algebra/Polynomial.hpp"

#include <algorithm>
#include <unordered_map>

#include "util/Fatal.hpp"
#include "util/Stack.hpp"

namespace ovrin::Polynomial {

// For example, coefficient 3 gives "3 x1", and -2 gives "-2 x1".
std::string showMonomial(std::int64_t coefficient, const std::string& name) {
  if (coefficient == 0) return "0";
  if (coefficient == 1) return name;
  return std::to_string(coefficient) + " " + name;
}

namespace {

// "x1", "x2", ...: the name of the argument at a 0-based position.
std::string argumentName(std::size_t i) {
  std::string name(1, 'x');
  name += std::to_string(i + 1);
  return name;
}

}  // namespace

// Zero coefficients are skipped and the constant comes last. For example, constant 2 with
// coefficients {1,0,3} gives "x1 + 3 x3 + 2"; if every term is zero, the result is "0".
std::string showCoefficients(std::int64_t constant, const std::vector<std::int64_t>& coefficients) {
  std::string out;
  auto item = [&out](const std::string& text) {
    if (!out.empty()) out += " + ";
    out += text;
  };
  for (std::size_t i = 0; i < coefficients.size(); ++i)
    if (coefficients[i] != 0) item(showMonomial(coefficients[i], argumentName(i)));
  if (constant != 0) item(std::to_string(constant));
  return out.empty() ? "0" : out;
}

std::string showInterpretation(const Interpretation& entry) {
  std::string out = entry.symbol;
  // An entry without coefficients is a constant symbol, for example "c_A = 5".
  if (entry.coefficients.empty()) return out + "_A = " + std::to_string(entry.constant);
  out += "_A(";
  for (std::size_t i = 0; i < entry.coefficients.size(); ++i) {
    if (i > 0) out += ",";
    out += argumentName(i);
  }
  return out + ") = " + showCoefficients(entry.constant, entry.coefficients);
}

std::string showAlgebra(const LinearInterpretation& interpretation) {
  std::string out;
  for (const Interpretation& entry : interpretation) out += "  " + showInterpretation(entry) + "\n";
  return out + "\n";
}

LinearPolynomial var(const std::string& name) { return {{name, 1}}; }

// A zero constant is kept as an entry ("", 0).
LinearPolynomial num(std::int64_t n) { return {{"", n}}; }

std::vector<std::string> variables(const LinearPolynomial& p) {
  std::vector<std::string> out;
  out.reserve(p.size());
  for (const auto& pair : p) out.push_back(pair.first);
  return out;
}

std::int64_t coefficient(const std::string& name, const LinearPolynomial& p) {
  // Only the first pair of a name counts, so the result is exact only on normalized polynomials; a
  // missing name gives 0.
  for (const auto& [x, c] : p)
    if (x == name) return c;
  return 0;
}

LinearPolynomial times(std::int64_t c, const LinearPolynomial& p) {
  LinearPolynomial out;
  out.reserve(p.size());
  for (const auto& [x, d] : p)
    out.emplace_back(x, static_cast<std::int64_t>(static_cast<std::uint64_t>(c) * static_cast<std::uint64_t>(d)));
  return out;
}

LinearPolynomial normalize(const LinearPolynomial& p) {
  LinearPolynomial out;
  std::unordered_map<std::string, std::size_t> at;
  for (const auto& [x, c] : p) {
    // emplace records a name's position only the first time. For example, [(x,1),("",2),(x,3)]
    // becomes [(x,4),("",2)]. Zero sums stay in the list.
    auto [it, fresh] = at.emplace(x, out.size());
    if (fresh)
      out.emplace_back(x, c);
    else
      out[it->second].second = static_cast<std::int64_t>(static_cast<std::uint64_t>(out[it->second].second) +
                                                         static_cast<std::uint64_t>(c));
  }
  return out;
}

LinearPolynomial plus(const std::vector<LinearPolynomial>& ps) {
  LinearPolynomial all;
  for (const LinearPolynomial& p : ps) all.insert(all.end(), p.begin(), p.end());
  return normalize(all);
}

LinearPolynomial interpret(const LinearInterpretation& interpretation, const Term::Term& t) {
  if (t.isVariable()) return var(t.name());
  checkStack();
  const Interpretation* entry = nullptr;
  for (const Interpretation& e : interpretation)
    if (e.symbol == t.name()) {
      entry = &e;
      break;
    }
  // An unknown symbol is fatal; the first entry with a matching name wins.
  if (entry == nullptr) fatal("interpret");
  std::vector<LinearPolynomial> parts{num(entry->constant)};
  // Arguments beyond the coefficient list are ignored. For example, take f with constant 1 and
  // coefficients {2,0}, and c_A = 3. Then f(y,c) gives the parts [("",1)], [(y,2)] and [("",0)],
  // which plus merges into [("",1),(y,2)].
  std::size_t n = std::min(entry->coefficients.size(), t.args().size());
  for (std::size_t i = 0; i < n; ++i)
    parts.push_back(times(entry->coefficients[i], interpret(interpretation, t.args()[i])));
  return plus(parts);
}

}  // namespace ovrin::Polynomial
