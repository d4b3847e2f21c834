#pragma once

#include <string>
#include <string_view>

// What a user typed or a file holds, quoted in a message: at most its first 40 characters and an
// ellipsis, a line break shown as "↵", so that a long line or a pasted line break keeps the message
// short and on one line.
std::string quotedInput(std::string_view text);
