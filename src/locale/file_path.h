#pragma once

#include <QString>
#include <filesystem>

namespace Locale {

// A file name typed or chosen in either program as a path of the file system, encoded as Qt's own
// file functions encode it (QFile::encodeName), so that both programs and Qt reach the same file.
std::filesystem::path filePath(const QString& name);

}  // namespace Locale
