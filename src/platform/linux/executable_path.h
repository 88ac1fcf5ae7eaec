#pragma once
// Where a program really is: the name the kernel gives it once every link is followed, which is
// the name /proc gives the running program.

#include <optional>
#include <string>

namespace ostavel {

// Nothing unless `path` names an executable regular file.
std::optional<std::string> resolved_executable(const std::string& path);

// A path is taken as it is; a bare name is looked for in PATH's folders in order, as a shell
// would start it. Resolved as above.
std::optional<std::string> find_program(const std::string& program);

}  // namespace ostavel
