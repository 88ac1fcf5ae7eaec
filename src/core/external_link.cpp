/*
 * Checks the address for NUL characters, then trims it and tests its scheme, so a refusal comes
 * before the shell is asked; the shell gets the trimmed text.
 */
#include "core/external_link.h"

#include "core/nul_free_text.h"
#include "core/unicode.h"

namespace ostavel {

Status open_external(Starter& starter, std::string_view url) {
    if (Status clean = require_nul_free("URL", url); !clean.ok()) return clean;
    std::string_view trimmed = trim_white_space(url);
    if (!trimmed.starts_with("https://") && !trimmed.starts_with("http://")) {
        return Error{"Refused non-web URL: " + std::string(url)};
    }
    return starter.open_with_shell(std::string(trimmed));
}

}  // namespace ostavel
