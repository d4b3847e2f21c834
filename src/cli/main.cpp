#include <QCoreApplication>
#include <csignal>
#include <iostream>

#include "cli/cli.h"

int main(int argc, char* argv[])
{
    // Under a file-size limit a write past it should fail and be reported, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    return Cli::run(QCoreApplication::arguments(), std::cout, std::cerr);
}
