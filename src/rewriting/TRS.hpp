#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rewriting/Rule.hpp"

namespace ovrin::TRS {

// A rewrite system, or an equation system, in the order given.
using TRS = std::vector<Rule::Rule>;

std::string showTRS(const TRS& rules);
// "lhs = rhs".
std::string showEq(const Rule::Rule& equation);
std::string showES(const TRS& equations);
TRS substitute(const TRS& rules, const Term::Substitution& sigma);
TRS substituteES(const TRS& equations, const Term::Substitution& sigma);
Term::Names definedSymbols(const TRS& rules);
Term::Names functions(const TRS& rules);
Term::Names functionsES(const TRS& equations);
Term::Names variables(const TRS& rules);
Term::Signature signatureOf(const TRS& rules);
// The arity of the first occurrence of the symbol; a fatal error when the
// symbol does not occur.
std::int64_t arity(const Term::Name& name, const TRS& rules);
bool non_duplicating(const TRS& rules);
bool variableCondition(const TRS& rules);

}  // namespace ovrin::TRS
