#pragma once

#include <QString>

#include "output/file_writer.h"

// The texts of the window's messages about files other than the result file.
namespace Messages {

// "The values could not be written to /path: reason." for what = "The values".
QString couldNotWrite(const QString& what, const FileWriter::WriteFailure& failure);
// "The signal could not be read from /path: reason."
QString couldNotRead(const QString& what, const QString& path, const QString& reason);

}  // namespace Messages
