/*
 * Cuts argument text into words in one pass over its code points, with a single flag for being
 * inside quotes.
 */
#include "core/launching/split_args.h"

#include "text/unicode.h"

namespace ostavel {

std::vector<std::string> split_args(std::string_view text) {
    std::vector<std::string> words;
    std::u32string word;
    bool quoted = false;
    auto end_word = [&] {
        if (!word.empty()) words.push_back(encode_utf8(word));
        word.clear();
    };
    for (char32_t c : decode_utf8(text)) {
        if (c == U'"') {
            quoted = !quoted;
        } else if (is_white_space(c) && !quoted) {
            // Quotes do not end a word: a "b c"d gives the two words a and b cd.
            end_word();
        } else {
            word += c;
        }
    }
    end_word();
    return words;
}

}  // namespace ostavel
