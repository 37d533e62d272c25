/*
 * Builds first-order terms as shared immutable nodes, each hashed when made from its name and, for
 * F, its argument hashes in order, so equal structures always hash alike. Printing, positions,
 * substitution and symbol collection walk the node tree recursively; the collectors keep first
 * occurrences in pre-order, and replace and sharp share every subterm they leave unchanged.
 */
#include "rewriting/Term.hpp"

#include <string>

#include "util/Distinct.hpp"
#include "util/Fatal.hpp"
#include "util/Stack.hpp"

namespace ovrin::Term {

Term V(std::string name) {
  // Variables and function symbols start from different seeds, so a variable x and a constant x
  // usually differ by hash alone.
  std::size_t h = hashCombine(0x51ed270b, std::hash<std::string>{}(name));
  return Term(std::make_shared<const Term::Node>(Term::Node{true, std::move(name), {}, h, nullptr}));
}

Term F(std::string name, std::vector<Term> args) {
  std::size_t h = hashCombine(0x2545f491, std::hash<std::string>{}(name));
  for (const Term& a : args) h = hashCombine(h, a.hash());
  return Term(std::make_shared<const Term::Node>(Term::Node{false, std::move(name), std::move(args), h, nullptr}));
}

bool operator==(const Term& a, const Term& b) {
  // The same node means equal; a differing hash, kind, name or arity means unequal, and only terms
  // passing all of these are compared argument by argument.
  if (a.node_ == b.node_) return true;
  if (a.hash() != b.hash() || a.isVariable() != b.isVariable() || a.name() != b.name() ||
      a.args().size() != b.args().size())
    return false;
  checkStack();
  for (std::size_t i = 0; i < a.args().size(); ++i)
    if (!(a.args()[i] == b.args()[i])) return false;
  return true;
}

const std::string& Term::str() const {
  // The cache sits in the shared node through a mutable member, so every handle to that node
  // reuses it.
  if (!node_->printed) node_->printed = std::make_unique<const std::string>(show(*this));
  return *node_->printed;
}

void appendTo(std::string& out, const Term& t) {
  // A subterm printed by str before is copied whole; appendTo never fills the cache itself.
  if (t.node_->printed) {
    out += *t.node_->printed;
    return;
  }
  out += t.name();
  if (t.args().empty()) return;
  checkStack();
  out += '(';
  bool first = true;
  for (const Term& a : t.args()) {
    if (!first) out += ',';
    first = false;
    appendTo(out, a);
  }
  out += ')';
}

std::string show(const Term& t) {
  std::string out;
  appendTo(out, t);
  return out;
}

std::ostream& operator<<(std::ostream& out, const Term& t) { return out << t.str(); }

Term subtermAt(const Term& t, const Position& p) {
  Term current = t;
  // Each index picks an argument, from the root down: in f(g(x),a), [0,0] gives x and [] gives the
  // whole term.
  for (std::int64_t i : p) {
    if (current.isVariable()) fatal("subtermAt");
    if (i < 0) fatal("subtermAt: negative index " + std::to_string(i));
    if (static_cast<std::uint64_t>(i) >= current.args().size())
      fatal("subtermAt: index too large: " + std::to_string(i));
    current = current.args()[static_cast<std::size_t>(i)];
  }
  return current;
}

namespace {

Term replaceFrom(const Term& t, const Term& s, const Position& p, std::size_t k) {
  if (k == p.size()) return s;
  if (t.isVariable()) fatal("replace");
  checkStack();
  // Only the nodes on the path are rebuilt; the other arguments stay shared with t.
  std::vector<Term> args = t.args();
  std::int64_t i = p[k];
  if (i >= 0 && static_cast<std::uint64_t>(i) < args.size())
    args[static_cast<std::size_t>(i)] = replaceFrom(args[static_cast<std::size_t>(i)], s, p, k + 1);
  return F(t.name(), std::move(args));
}

// prefix is the path to t, restored after each child. For f(x,a), positions gives [], [0], [1];
// functionPositions drops variables and gives [], [1].
void collectPositions(const Term& t, bool functionsOnly, Position& prefix, std::vector<Position>& out) {
  if (functionsOnly && t.isVariable()) return;
  checkStack();
  out.push_back(prefix);
  for (std::size_t i = 0; i < t.args().size(); ++i) {
    prefix.push_back(static_cast<std::int64_t>(i));
    collectPositions(t.args()[i], functionsOnly, prefix, out);
    prefix.pop_back();
  }
}

// Visits the nodes of t in pre-order. A subterm equal to one met before is
// skipped with everything below it, which changes none of the first
// occurrences that the distinct lists below are made of.
template <typename Visit>
void distinctPreorder(const Term& t, DistinctList<Term>& seen, const Visit& visit) {
  if (!seen.add(t)) return;
  checkStack();
  visit(t);
  for (const Term& a : t.args()) distinctPreorder(a, seen, visit);
}

template <typename Visit>
void distinctPreorder(const Term& t, Visit visit) {
  DistinctList<Term> seen;
  distinctPreorder(t, seen, visit);
}

}  // namespace

Term replace(const Term& t, const Term& s, const Position& p) { return replaceFrom(t, s, p, 0); }

std::vector<Position> positions(const Term& t) {
  std::vector<Position> out;
  Position prefix;
  collectPositions(t, false, prefix, out);
  return out;
}

std::vector<Position> functionPositions(const Term& t) {
  std::vector<Position> out;
  Position prefix;
  collectPositions(t, true, prefix, out);
  return out;
}

std::int64_t size(const Term& t) {
  checkStack();
  std::int64_t n = 1;
  for (const Term& a : t.args()) n += size(a);
  return n;
}

Terms subterms(const Term& t) {
  DistinctList<Term> seen;
  distinctPreorder(t, seen, [](const Term&) {});
  // t comes first, then its distinct subterms in pre-order: f(g(a),a) gives f(g(a),a), g(a), a.
  return std::move(seen).items();
}

Terms properSubterms(const Term& t) {
  // The argument lists are appended unmerged, so f(a,a) gives a twice.
  Terms out;
  for (const Term& a : t.args()) {
    Terms sub = subterms(a);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

Term substitute(const Term& t, const Substitution& sigma) {
  if (t.isVariable()) {
    // The first binding for the name wins and its term is returned unsubstituted; an unbound
    // variable is kept. Function nodes are rebuilt even when unchanged.
    for (const auto& [x, s] : sigma)
      if (x == t.name()) return s;
    return t;
  }
  checkStack();
  std::vector<Term> args;
  args.reserve(t.args().size());
  for (const Term& a : t.args()) args.push_back(substitute(a, sigma));
  return F(t.name(), std::move(args));
}

Names domain(const Substitution& sigma) {
  DistinctList<Name> out;
  for (const auto& binding : sigma) out.add(binding.first);
  return std::move(out).items();
}

Signature signatureOf(const Term& t) {
  DistinctList<std::pair<Name, std::int64_t>> out;
  distinctPreorder(t, [&](const Term& s) {
    // A name used at two arities gives two pairs: f(f(a),b) gives (f,2), (f,1), (a,0), (b,0).
    if (!s.isVariable()) out.add({s.name(), static_cast<std::int64_t>(s.args().size())});
  });
  return std::move(out).items();
}

std::int64_t count(const Term& t, const Name& x) {
  // Counts every occurrence, unlike variables, which lists each name once.
  if (t.isVariable()) return t.name() == x ? 1 : 0;
  checkStack();
  std::int64_t n = 0;
  for (const Term& a : t.args()) n += count(a, x);
  return n;
}

Names functions(const Term& t) {
  DistinctList<Name> out;
  distinctPreorder(t, [&](const Term& s) {
    if (!s.isVariable()) out.add(s.name());
  });
  return std::move(out).items();
}

Names variables(const Term& t) {
  DistinctList<Name> out;
  distinctPreorder(t, [&](const Term& s) {
    if (s.isVariable()) out.add(s.name());
  });
  return std::move(out).items();
}

Term sharp(const Term& t) {
  if (t.isVariable()) fatal("cannot sharp variables");
  return F(t.name() + "#", t.args());
}

}  // namespace ovrin::Term
