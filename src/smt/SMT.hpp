#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ovrin::SMT {

// The constraint language: integer expressions, Boolean formulas and solver
// commands. Values are handles to immutable nodes; a node refers to its
// operands and never copies them, so one subformula may have many parents.
// Raw constructors (capitalised, as the alternatives) build exactly the node
// asked for; the simplifying constructors (lower case) fold top, bottom and
// integer constants while they build.

class Formula;

enum class ExpKind { Var, Val, Plus, Times, Ite };
enum class FormulaKind { And, Or, Not, Distinct, Geq, Gt, Eq, Iff, FVar };

class Exp {
 public:
  struct Node {
    ExpKind kind;
  };

  ExpKind kind() const { return node_->kind; }
  // Var: the variable's name, and its solver symbol (the escaped name).
  const std::string& name() const;
  const std::string& symbol() const;
  // Val: the constant.
  std::int64_t value() const;
  // Plus, Times: the operands.
  const std::vector<Exp>& operands() const;
  // Ite: condition, then-branch, else-branch.
  const Formula& condition() const;
  const Exp& thenExp() const;
  const Exp& elseExp() const;

  // Identity of the node, for callers that visit shared nodes once.
  const void* id() const { return node_.get(); }
  // Whether more than one handle refers to the node (so it may be met again).
  bool shared() const { return node_.use_count() > 1; }

  explicit Exp(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

 private:
  std::shared_ptr<const Node> node_;
};

class Formula {
 public:
  struct Node {
    FormulaKind kind;
  };

  FormulaKind kind() const { return node_->kind; }
  // FVar: the variable's name, and its solver symbol (the escaped name).
  const std::string& name() const;
  const std::string& symbol() const;
  // And, Or: the operands.
  const std::vector<Formula>& operands() const;
  // Not: the negated formula; Iff: left() and right().
  const Formula& operand() const;
  const Formula& left() const;
  const Formula& right() const;
  // Distinct: the expressions.
  const std::vector<Exp>& exps() const;
  // Geq, Gt, Eq: left and right expressions.
  const Exp& leftExp() const;
  const Exp& rightExp() const;

  bool isTop() const;     // And of nothing
  bool isBottom() const;  // Or of nothing

  const void* id() const { return node_.get(); }
  bool shared() const { return node_.use_count() > 1; }

  explicit Formula(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

 private:
  std::shared_ptr<const Node> node_;
};

bool operator==(const Exp& a, const Exp& b);
bool operator==(const Formula& a, const Formula& b);

using Exps = std::vector<Exp>;
using Formulas = std::vector<Formula>;

// Raw constructors. Var and FVar nodes are shared per name: building the same
// variable twice gives the same node.
Exp Var(const std::string& name);
Exp Val(std::int64_t value);
Exp Plus(Exps operands);
Exp Times(Exps operands);
Exp Ite(Formula condition, Exp thenExp, Exp elseExp);

Formula And(Formulas operands);
Formula Or(Formulas operands);
Formula Not(Formula operand);
Formula Distinct(Exps operands);
Formula Geq(Exp left, Exp right);
Formula Gt(Exp left, Exp right);
Formula Eq(Exp left, Exp right);
Formula Iff(Formula left, Formula right);
Formula FVar(const std::string& name);

// The shared constants: And[], Or[] and Val(0).
const Formula& top();
const Formula& bottom();
const Exp& zero();

// Simplifying constructors.
Formula conj(Formulas operands);
Formula disj(Formulas operands);
Formula neg(const Formula& f);
Formula implies(const Formula& a, const Formula& b);
Formula iff(const Formula& a, const Formula& b);
Formula boolToFormula(bool value);
Exp plus(Exps operands);
Exp ite(const Formula& c, const Exp& a, const Exp& b);
Exp times01(const Formula& c, const Exp& e);
Formula eq(const Exp& a, const Exp& b);
Formula gt(const Exp& a, const Exp& b);
Formula geq(const Exp& a, const Exp& b);

// Solver commands.
enum class CommandKind { DeclareInt, DeclareBool, Assert, AssertSoft, CheckSat, GetValue };

struct Command {
  CommandKind kind;
  std::string name;                // DeclareInt, DeclareBool
  std::optional<Formula> formula;  // Assert, AssertSoft
  std::vector<std::string> names;  // GetValue
};

Command DeclareInt(std::string name);
Command DeclareBool(std::string name);
Command Assert(Formula f);
Command AssertSoft(Formula f);
Command CheckSat();
Command GetValue(std::vector<std::string> names);

// A variable of a formula with its sort.
struct TypedVariable {
  bool isInt;  // from a Var node; otherwise from an FVar node
  std::string name;
  friend bool operator==(const TypedVariable&, const TypedVariable&) = default;
};
using TypedVariables = std::vector<TypedVariable>;

// The distinct variables in order of first occurrence in a depth-first,
// left-to-right walk (Ite: condition, then, else).
TypedVariables variablesInExp(const Exp& e);
TypedVariables variablesInExps(const Exps& es);
TypedVariables variablesInFormula(const Formula& f);
TypedVariables variablesInFormulas(const Formulas& fs);
// The integer names and the Boolean names, each in that order.
std::pair<std::vector<std::string>, std::vector<std::string>> variables(const Formula& f);

std::int64_t sizeExp(const Exp& e);
std::int64_t sizeFormula(const Formula& f);

// Whether no two elements are equal.
template <typename T>
bool distinct(const std::vector<T>& xs) {
  for (std::size_t i = 0; i < xs.size(); ++i)
    for (std::size_t j = i + 1; j < xs.size(); ++j)
      if (xs[i] == xs[j]) return false;
  return true;
}

// The solver's model: (name, value) pairs in the solver's order, Booleans as
// 1 and 0. A lookup finds the first pair of a name.
class Assignment {
 public:
  using Pairs = std::vector<std::pair<std::string, std::int64_t>>;

  Assignment() = default;
  explicit Assignment(Pairs pairs);
  // A model with the names as the solver wrote them, escaped. Each name is
  // unescaped when a lookup compares it, and only as far as the comparison
  // reads it: a malformed name ends the run when a lookup reaches its
  // malformed part, and one that no lookup reaches is harmless.
  static Assignment fromEscaped(Pairs pairs);

  // The pairs as given; escaped names stay escaped.
  const Pairs& pairs() const { return pairs_; }
  // The value of the first pair with this name, or null when there is none.
  const std::int64_t* find(const std::string& name) const;

 private:
  Pairs pairs_;
  // The first pair of each name, for the names that are known.
  std::unordered_map<std::string, std::size_t> first_;
  // The pairs whose escaped names are malformed, in order. A lookup must
  // still compare each of them that comes before its answer.
  std::vector<std::size_t> malformed_;
};

// Absent integer variables count as 0, absent Boolean variables as true;
// arithmetic wraps around in 64 bits.
std::int64_t evalExp(const Assignment& m, const Exp& e);
bool evalFormula(const Assignment& m, const Formula& f);

}  // namespace ovrin::SMT
