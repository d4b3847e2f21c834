#pragma once

#include <QStringList>
#include <ostream>

// The command-line tool as a function, for main and for tests: arguments[0] is the program's name.
// Returns the exit status: 0 done, 1 a checked file differs, 2 refused (one line on err).
namespace Cli {

int run(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace Cli
