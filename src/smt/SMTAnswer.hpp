#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "parse/Parse.hpp"
#include "smt/SMT.hpp"

namespace ovrin::SMT {

// The reader of the solver's answer to the input that sat writes:
//   sat
//   ((_x 3)(_p false)(_y (- 2)))
// or
//   unsat
// Reading stops after the value list, or after "unsat", and the white space
// behind it; whatever the solver prints after that is never looked at.

// The source name in every position, and so in every report.
inline constexpr std::string_view kAnswerSourceName = "(stdin)";

// Reads the answer from the input's current place: no model for "unsat", the
// model with its names still escaped for "sat" (Assignment::fromEscaped), or
// the parse error whose render_parse_error text the caller reports.
std::variant<std::optional<Assignment>, Parse::ParseError> parseSMTOutput(Parse::Input& in);

// Reads a whole answer text; a parse error ends the run with its report.
std::optional<Assignment> parseAll(std::string text);

}  // namespace ovrin::SMT
