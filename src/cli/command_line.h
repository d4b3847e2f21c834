#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "core/expected.h"

// The tool's arguments, read with QCommandLineParser and checked for what can be told without
// reading a number: which options go together and which may be given once only.
namespace CommandLine {

// Where terms come from after those of --sample, in the order the arguments give them.
struct TermSource {
    enum class Kind { term, termsFile };
    Kind kind = Kind::term;
    QString value;
};

enum class Domain { time, frequency };

struct Arguments {
    bool help = false;
    bool version = false;
    std::vector<QString> check;          // --check PATH...: files and folders, in the order given
    std::optional<QString> report;       // --report FILE, or "-" for standard output
    std::optional<QString> assignment;   // --assignment FILE
    std::optional<QString> tolerance;    // --tolerance T, as typed
    std::optional<QString> sample;       // --sample 1..4, as given
    std::vector<TermSource> termSources;
    std::optional<QString> samples;      // --samples N, as typed
    std::optional<QString> fs;           // --fs HZ, as typed
    std::optional<Domain> domain;
    QString out = QStringLiteral(".");
    std::optional<QString> csv;          // a path, or "-" for standard output
    std::optional<QString> window;       // --window NAME for the spectrum's CSV, as given
    std::optional<int> zeroPad;          // --zero-pad M, 1 to 64
    std::optional<QString> zeroPadCsv;   // --zero-pad-csv FILE, or "-" for standard output
    bool quiet = false;
    std::optional<QString> locale;

    // A class graded per student, and personal assignments.
    std::optional<QString> roster;           // --roster FILE
    std::optional<QString> assignments;      // --assignments FOLDER: one terms file a student
    std::optional<QString> differences;      // --differences STUDENT, or "all"
    std::optional<QString> makeAssignments;  // --make-assignments TEMPLATE
    std::optional<QString> seed;             // --seed S, as typed
    bool outGiven = false;                   // --out given, not the default
};

// The one line that says what is wrong, naming the argument.
using ArgumentError = std::string;

// arguments[0] is the program's name, as QCoreApplication::arguments() gives it.
Expected<Arguments, ArgumentError> readArguments(const QStringList& arguments);

// What --help prints: the synopsis, then one paragraph an option.
std::string helpText();

// An argument's value as the tool's messages quote it: "--csv \"out.csv\"".
inline std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

}  // namespace CommandLine
