#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace Locale {

// UTF-8 text in the system's encoding, as the result file is written. Where that encoding has no
// "π" (a Windows code page) the encoder puts its replacement character. On Unix Qt takes the
// system encoding to be UTF-8, and the text comes back as it went in, without a copy.
std::string toSystemEncoding(std::string utf8);

}  // namespace Locale
