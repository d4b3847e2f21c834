#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace Locale {

// UTF-8 text in the system's encoding, as the result file is written. Where that encoding has no
// "π" (a Windows code page) the encoder puts its replacement character. On Unix Qt takes the
// system encoding to be UTF-8, and the text comes back as it went in, without a copy.
std::string toSystemEncoding(std::string utf8);

// A file name as the user gave it, in the system's encoding of file names.
std::filesystem::path filePath(const QString& name);

}  // namespace Locale
