#pragma once

namespace ostavel {

// What a starting copy of the program is to do, as its host's single-instance guard decides.
enum class InstanceRole {
    first,        // this copy runs; later copies reach its second-start handler
    handed_over,  // another copy runs and was told; this one ends with status 0
    unguarded,    // another copy holds the guard but could not be reached; this one runs anyway
};

}  // namespace ostavel
