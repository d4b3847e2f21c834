/*
 * Quotes a text by walking its bytes but counting characters, so that the cut never falls inside a
 * UTF-8 character.
 */
#include "core/quoted_input.h"

namespace {

constexpr std::size_t kShownCharacters = 40;

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string quotedInput(std::string_view text)
{
    std::string out = "\"";
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!continuesCharacter(c)) {
            if (shown == kShownCharacters) {
                out += "…";
                break;
            }
            ++shown;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Takes back the count of the CR, so that the LF after it counts and prints the one
            // "↵".
            --shown;  // CR LF is one line break
        } else if (c == '\r' || c == '\n') {
            out += "↵";
        } else {
            out += c;
        }
    }
    return out + "\"";
}
