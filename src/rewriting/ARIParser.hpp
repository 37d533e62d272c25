#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "parse/Parse.hpp"
#include "rewriting/INF.hpp"

namespace ovrin::ARIParser {

// The reader of problem files in the ARI format:
//   (format CTRS oriented :problem infeasibility)
//   (fun f 1) (fun a 0)
//   (rule (f x) x (= x a))
//   (infeasible? (= (f y) a))
// Reading stops after the first infeasible? form and the blanks behind it.

// The source name in every position, and so in every report.
inline constexpr std::string_view kSourceName = "(readARI)";

// Reads the problem file at path: the problem, or the parse error whose
// render_parse_error text the caller reports. A file that cannot be opened,
// or whose bytes are not UTF-8, ends the run with a fatal error naming it.
std::variant<INF::INFProblem, Parse::ParseError> readARI(const std::string& path);

// The message for a failed open, e.g.
// "p.ari: openFile: does not exist (No such file or directory)".
std::string openFileError(const std::string& path, int errorNumber);

// The reader of a whole problem text (leading blanks, header, forms), which
// readARI runs on the file; for reading from any Input.
Parse::Reply<INF::INFProblem> ari_file(Parse::Input& in);

}  // namespace ovrin::ARIParser
