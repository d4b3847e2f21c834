/*
 * Turns a Qt file name into a path through its encoded bytes.
 */
#include "locale/file_path.h"

#include <QFile>

namespace Locale {

std::filesystem::path filePath(const QString& name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

}  // namespace Locale
