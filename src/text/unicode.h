#pragma once
// Unicode rules the product compares and trims text by. They come from a table compiled into
// the program, so every target and every locale gives the same answers.

#include <string>
#include <string_view>
#include "text/result.h"

namespace ostavel {

// The White_Space property.
bool is_white_space(char32_t c);

// `text` without White_Space characters at either end.
std::string_view trim_white_space(std::string_view text);

// The full lower-case mapping: one character may become several (U+0130 becomes "i̇"), and a
// capital sigma at the end of a word becomes the final form.
std::string to_lower(std::string_view text);

// Decodes UTF-8; a malformed sequence becomes U+FFFD.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);

// The operating system reads paths, arguments and addresses up to their first NUL: a text with
// one inside would be cut short there and name something else than what the user gave.
// Fails with "{what} contains a NUL character" when `text` has one.
Status require_nul_free(std::string_view what, std::string_view text);

}  // namespace ostavel
