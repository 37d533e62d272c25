#pragma once

#include <string>
#include <string_view>

#include "rewriting/Rule.hpp"
#include "rewriting/Term.hpp"

namespace ovrin::testing {

// Reads a term written as it is printed, e.g. "f(x,g(a))", for use in tests.
// A bare name is a variable when it starts with one of u, v, w, x, y, z
// followed by nothing but digits (x, y1, z23); every other bare name is a
// constant.
Term::Term term(std::string_view text);

// Reads "s -> t" or "s ->> t" into a pair of terms.
Rule::Rule pair(std::string_view text);

}  // namespace ovrin::testing
