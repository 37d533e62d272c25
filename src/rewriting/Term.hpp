#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ovrin::Term {

// A first-order term: a variable or a function symbol applied to arguments.
// A Term is a cheap handle to an immutable node; subterms are shared between
// terms, never copied. Each node carries a structural hash computed when it is
// built, so equality of distinct terms is usually decided without a walk.
class Term {
 public:
  bool isVariable() const { return node_->variable; }
  const std::string& name() const { return node_->name; }
  // The arguments; empty for variables and constants.
  const std::vector<Term>& args() const { return node_->args; }
  std::size_t hash() const { return node_->hash; }
  // The printed form, computed on first use and kept with the node: the
  // encoders write printed subterms into many variable names.
  const std::string& str() const;

  friend bool operator==(const Term& a, const Term& b);
  friend Term V(std::string name);
  friend Term F(std::string name, std::vector<Term> args);
  friend void appendTo(std::string& out, const Term& t);

 private:
  struct Node {
    bool variable;
    std::string name;
    std::vector<Term> args;
    std::size_t hash;
    mutable std::unique_ptr<const std::string> printed;
  };
  explicit Term(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  std::shared_ptr<const Node> node_;
};

Term V(std::string name);
Term F(std::string name, std::vector<Term> args = {});

struct Hash {
  std::size_t operator()(const Term& t) const { return t.hash(); }
};

using Name = std::string;
using Names = std::vector<Name>;
using Terms = std::vector<Term>;
using Position = std::vector<std::int64_t>;
using Substitution = std::vector<std::pair<Name, Term>>;
using Signature = std::vector<std::pair<Name, std::int64_t>>;

// The printed form: the name alone for variables and constants, otherwise
// name(arg1,...,argn) without blanks.
std::string show(const Term& t);
void appendTo(std::string& out, const Term& t);
std::ostream& operator<<(std::ostream& out, const Term& t);

Term subtermAt(const Term& t, const Position& p);
Term replace(const Term& t, const Term& s, const Position& p);
std::vector<Position> positions(const Term& t);
std::vector<Position> functionPositions(const Term& t);
std::int64_t size(const Term& t);
Terms subterms(const Term& t);
Terms properSubterms(const Term& t);
Term substitute(const Term& t, const Substitution& sigma);
Names domain(const Substitution& sigma);
Signature signatureOf(const Term& t);
std::int64_t count(const Term& t, const Name& x);
Names functions(const Term& t);
Names variables(const Term& t);
Term sharp(const Term& t);

}  // namespace ovrin::Term

template <>
struct std::hash<ovrin::Term::Term> : ovrin::Term::Hash {};
