/*
 * Turns an argument list into an Arguments value or the text of one refusal, and composes the help
 * text. Reading starts by rewriting one form of --check, lets QCommandLineParser split the list,
 * then takes the same Parser and Arguments through a chain of steps. A step that can refuse
 * returns a Problem, and the first one set ends the reading. The order of the steps counts, since
 * later ones decide by what earlier ones stored. Apart from the zero padding factor, numbers stay
 * text here and are not checked.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <algorithm>

#include "analysis/continuous_spectrum.h"

namespace CommandLine {
namespace {

using Result = Expected<Arguments, ArgumentError>;

Result refuse(const QString& message) { return Result::failure(message.toStdString()); }

// The options of both uses of the tool; the texts are those of --help.
struct Parser {
    // The parser gets copies of the options in the constructor; the members stay as the keys for
    // isSet() and values(). An option built with a third argument, the name of its value, takes a
    // value, and one without it is a plain flag. A new option that takes a value also belongs in
    // the list in pathsInOrder, or the walk there takes its value for a path.
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print this usage and exit.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Print the version and exit.")};
    QCommandLineOption sample{QStringLiteral("sample"),
                              QStringLiteral("Start from built-in sample N (1 to 4); its N and fs become the defaults."),
                              QStringLiteral("N")};
    QCommandLineOption term{QStringLiteral("term"),
                            QStringLiteral("Append a term: cos:MAG:PERIOD, sin:MAG:PERIOD or dc:MAG. May be repeated."),
                            QStringLiteral("KIND:MAG[:PERIOD]")};
    QCommandLineOption termsFile{QStringLiteral("terms-file"),
                                 QStringLiteral("Append the terms of FILE, one KIND:MAG[:PERIOD] a line; its samples: "
                                                "and fs: lines become the defaults. A result file gives its equation, "
                                                "N and fs. May be repeated."),
                                 QStringLiteral("FILE")};
    QCommandLineOption samples{QStringLiteral("samples"), QStringLiteral("The number of samples N, 0 to 1001."),
                               QStringLiteral("N")};
    QCommandLineOption fs{QStringLiteral("fs"), QStringLiteral("The sampling frequency in Hz."), QStringLiteral("HZ")};
    QCommandLineOption time{QStringLiteral("time"), QStringLiteral("List the samples x[n] (Time Domain).")};
    QCommandLineOption frequency{QStringLiteral("frequency"),
                                 QStringLiteral("List the DFT magnitudes F[k] (Frequency Domain).")};
    QCommandLineOption out{QStringLiteral("out"),
                           QStringLiteral("Write \" txtDFT.txt\" into DIR instead of the current directory; with "
                                          "--make-assignments, the folder for the terms files (made if need be)."),
                           QStringLiteral("DIR")};
    QCommandLineOption csv{QStringLiteral("csv"),
                           QStringLiteral("Also write the listed values as CSV to FILE, or to standard output for "
                                          "\"-\" (the listing is then left out)."),
                           QStringLiteral("FILE")};
    QCommandLineOption window{QStringLiteral("window"),
                              QStringLiteral("With --frequency and --csv, add a column of the spectrum of the samples "
                                             "weighted by this periodic window (hann, hamming or blackman), divided by "
                                             "its coherent gain."),
                              QStringLiteral("NAME")};
    QCommandLineOption zeroPad{QStringLiteral("zero-pad"),
                               QStringLiteral("With --frequency and --zero-pad-csv, pad the N samples with "
                                              "(M - 1) N zeros (M from 1 to 64) and write the DFT of the M N values, "
                                              "the continuous spectrum sampled M times as densely."),
                               QStringLiteral("M")};
    QCommandLineOption zeroPadCsv{QStringLiteral("zero-pad-csv"),
                                  QStringLiteral("Write the zero-padded spectrum of --zero-pad as CSV to FILE, or to "
                                                 "standard output for \"-\" (the listing is then left out)."),
                                  QStringLiteral("FILE")};
    QCommandLineOption quiet{QStringLiteral("quiet"), QStringLiteral("Do not print the listing.")};
    QCommandLineOption locale{QStringLiteral("locale"),
                              QStringLiteral("Read and write numbers as locale NAME does (\"C\" for scripts) instead of "
                                             "the environment's LC_ALL, LC_NUMERIC or LANG."),
                              QStringLiteral("NAME")};
    // Takes one value per use, so in "--check a b" only a belongs to the option and b arrives as a
    // positional argument. readCheckPaths brings the two together again.
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Check result file FILE against a fresh run of its own header. Given a "
                                            "folder, grade a class: each entry in it is a student, a folder "
                                            "(searched through all its sub-folders) or a file. Given several paths, "
                                            "each is a student. Every student gets one verdict line."),
                             QStringLiteral("FILE")};
    QCommandLineOption report{QStringLiteral("report"),
                              QStringLiteral("With --check, also write the table of verdicts as CSV to FILE, or to "
                                             "standard output for \"-\" (the verdict lines then go to standard "
                                             "error). One row a student; a report in the class folder is not graded."),
                              QStringLiteral("FILE")};
    QCommandLineOption assignment{QStringLiteral("assignment"),
                                  QStringLiteral("With --check, a terms file (with samples: and fs: lines) or a "
                                                 "result file that says what was set: a file with another signal, N "
                                                 "or fs is \"other signal\"."),
                                  QStringLiteral("FILE")};
    QCommandLineOption tolerance{QStringLiteral("tolerance"),
                                 QStringLiteral("With --check, compare the values as numbers: a value within T of "
                                                "the fresh run's counts as equal."),
                                 QStringLiteral("T")};
    // A class graded per student, and personal assignments.
    QCommandLineOption roster{QStringLiteral("roster"),
                              QStringLiteral("With --check or --make-assignments, the students of the class: one name "
                                             "a line, or the first column of FILE.csv (with a header row). Every name "
                                             "gets a verdict; folders are matched by the start of their names."),
                              QStringLiteral("FILE")};
    QCommandLineOption assignments{QStringLiteral("assignments"),
                                   QStringLiteral("With --check, grade each student against their own terms file "
                                                  "FOLDER/<student>.terms, as --make-assignments writes them."),
                                   QStringLiteral("FOLDER")};
    QCommandLineOption differences{QStringLiteral("differences"),
                                   QStringLiteral("With --check of a class, list every line that differs in the "
                                                  "files of STUDENT, or of every student for \"all\"."),
                                   QStringLiteral("STUDENT")};
    QCommandLineOption makeAssignments{QStringLiteral("make-assignments"),
                                       QStringLiteral("Write a terms file for each student of --roster into --out, "
                                                      "each a variant of TEMPLATE, whose numbers may be choices "
                                                      "{1,2,3} or ranges {4..12} (C locale)."),
                                       QStringLiteral("TEMPLATE")};
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("With --make-assignments, a whole number that picks another set of variants "
                                           "(default 0)."),
                            QStringLiteral("S")};

    // Registers the options with the parser. One that is declared above but not added here would
    // be unknown to parse(), and its use would be refused.
    Parser()
    {
        // With this mode "-check" means the same as "--check" rather than a run of one-letter
        // options. withCheckBeforeDashes and pathsInOrder accept both spellings for that reason
        // and must change along with it.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, sample, term, termsFile, samples, fs, time, frequency, out, csv, window,
                           zeroPad, zeroPadCsv, quiet, locale, check, report, assignment, tolerance});
        parser.addOptions({roster, assignments, differences, makeAssignments, seed});
    }
};

// The value of an option that may be given once, or the error of a second one.
Expected<std::optional<QString>, ArgumentError> single(const QCommandLineParser& parser,
                                                        const QCommandLineOption& option)
{
    // Lists a value for each use of the option, so the size shows a repetition: "--fs 100 --fs
    // 200" gives two values and is refused, where value() would silently take the last one.
    const QStringList values = parser.values(option);
    if (values.size() > 1) {
        return Expected<std::optional<QString>, ArgumentError>::failure(
            QStringLiteral("--%1 is given more than once.").arg(option.names().constLast()).toStdString());
    }
    // An option that was not given becomes nullopt, while "--csv=" gives an optional that holds an
    // empty string. Callers can thus tell absent from empty.
    return values.isEmpty() ? std::nullopt : std::optional<QString>(values.constFirst());
}

using Problem = std::optional<ArgumentError>;

// A Problem that holds a text means refusal, and std::nullopt means that the step passed. Callers
// can therefore write "if (const Problem error = ...)" and pass the text on.
Problem problem(const QString& message) { return message.toStdString(); }

// Flags carry no value and isSet() does not count uses, so repeating one, as in "--quiet --quiet",
// is harmless, unlike the options that go through single().
void readFlags(const Parser& p, Arguments& a)
{
    a.help = p.parser.isSet(p.help);
    a.version = p.parser.isSet(p.version);
    a.quiet = p.parser.isSet(p.quiet);
}

// Each option of a list that may be given once, into its target.
template <std::size_t N>
Problem readEachOnce(const QCommandLineParser& parser, std::optional<QString>* const (&targets)[N],
                     const QCommandLineOption* const (&options)[N])
{
    // The option at index i fills the target at index i. Both arrays share the template parameter
    // N, so lists of different lengths do not compile, but two entries in a different order would
    // go unnoticed. The first repeated option stops the loop, with the targets before it already
    // filled.
    for (std::size_t i = 0; i < N; ++i) {
        auto value = single(parser, *options[i]);
        if (!value) {
            return value.error();
        }
        *targets[i] = *value;
    }
    return std::nullopt;
}

// The options that may be given once.
Problem readSingleValues(const Parser& p, Arguments& a)
{
    // Read into a local first, so that a.out keeps the value it was built with when --out is
    // absent. The outGiven flag then records that a folder was really named, which
    // makeAssignmentsGoesAlone asks for.
    std::optional<QString> out;
    // Entry by entry the same order as options below; a new option needs a place in both lists at
    // the same position.
    std::optional<QString>* const targets[] = {&a.sample, &a.samples, &a.fs,         &a.csv,      &a.window, &a.locale,
                                               &out,      &a.report,  &a.assignment, &a.tolerance};
    const QCommandLineOption* const options[] = {&p.sample, &p.samples, &p.fs,         &p.csv,      &p.window, &p.locale,
                                                 &p.out,    &p.report,  &p.assignment, &p.tolerance};
    if (const Problem error = readEachOnce(p.parser, targets, options)) {
        return error;
    }
    if (out) {
        a.out = *out;
        a.outGiven = true;
    }
    // A class graded per student, and personal assignments.
    std::optional<QString>* const classTargets[] = {&a.roster, &a.assignments, &a.differences, &a.makeAssignments,
                                                     &a.seed};
    const QCommandLineOption* const classOptions[] = {&p.roster, &p.assignments, &p.differences, &p.makeAssignments,
                                                      &p.seed};
    return readEachOnce(p.parser, classTargets, classOptions);
}

// --term and --terms-file in the order given: optionNames() lists every use of an option.
void readTermSources(const Parser& p, Arguments& a)
{
    // The values of each option come as a separate list, and the names tell how to interleave
    // them. For "--term dc:1 --terms-file a.txt --term dc:2" the names are term, terms-file, term,
    // so the sources become dc:1, a.txt, dc:2. The two counters stay in range because each use of
    // these options adds one name and one value.
    const QStringList terms = p.parser.values(p.term);
    const QStringList termsFiles = p.parser.values(p.termsFile);
    qsizetype nextTerm = 0;
    qsizetype nextFile = 0;
    for (const QString& name : p.parser.optionNames()) {
        if (name == QLatin1String("term")) {
            a.termSources.push_back({TermSource::Kind::term, terms[nextTerm++]});
        } else if (name == QLatin1String("terms-file")) {
            a.termSources.push_back({TermSource::Kind::termsFile, termsFiles[nextFile++]});
        }
    }
}

// The paths of --check and the further paths, in the order of the arguments: the parser keeps the
// values of an option and the positional arguments apart, so the arguments are walked once more,
// skipping the options and the values they take.
QStringList pathsInOrder(const Parser& p, const QStringList& arguments)
{
    // The names of the options that consume a value. Flags such as --time and --quiet are left out
    // on purpose: if they were listed, the walk would swallow the argument after them, which may
    // be a path.
    QStringList withValues;
    for (const QCommandLineOption& option : {p.sample, p.term, p.termsFile, p.samples, p.fs, p.out, p.csv, p.window, p.locale,
                                             p.check, p.report, p.assignment, p.tolerance, p.zeroPad, p.zeroPadCsv,
                                             p.roster, p.assignments, p.differences, p.makeAssignments, p.seed}) {
        withValues << option.names();
    }
    QStringList paths;
    bool onlyPaths = false;
    // Starts at 1 because the first argument is the program's name, which parse() skips as well.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" counts as a path, as it does for the parser, and after "--" everything does,
        // even a name that begins with a dash.
        if (onlyPaths || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            paths << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyPaths = true;
            continue;
        }
        // Strips one dash or two and splits at the first "=". "--check=a=b" gives the name check
        // and the value a=b; "-check a" gives the same name, with the next argument as its value.
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const QString next = i + 1 < arguments.size() ? arguments[i + 1] : QString();
        const QString value = equals >= 0 ? name.mid(equals + 1) : next;
        name.truncate(equals >= 0 ? equals : name.size());
        // A flag takes nothing further, so only the argument itself is passed over.
        if (!withValues.contains(name)) continue;
        // Without "=" the value was the next argument, so it is stepped over here. In "x --check a
        // --report r.csv y" this keeps r.csv out and a from being counted twice; the result is x,
        // a, y, where the parser's two lists joined would give a, x, y.
        if (equals < 0) ++i;
        if (name == QLatin1String("check")) paths << value;
    }
    return paths;
}

// The paths to check; other arguments are unexpected.
Problem readCheckPaths(const Parser& p, const QStringList& arguments, Arguments& a)
{
    const QStringList positional = p.parser.positionalArguments();
    // Further paths make sense only after --check, so a stray word in any other use is refused
    // here, and the first one is named.
    if (!p.parser.isSet(p.check) && !positional.isEmpty()) {
        return problem(QStringLiteral("Unexpected argument '%1'.").arg(positional.constFirst()));
    }
    QStringList paths = pathsInOrder(p, arguments);
    QStringList parsed = p.parser.values(p.check) + positional;
    // Sorted copies are compared, so a mere difference in order passes while a path that is
    // missing, extra or repeated a different number of times does not. The list named paths itself
    // stays unsorted, since its order is what the walk was for.
    QStringList sortedPaths = paths;
    sortedPaths.sort();
    parsed.sort();
    // Should the walk ever read the arguments otherwise than the parser, the parser's reading stands.
    if (sortedPaths != parsed) paths = p.parser.values(p.check) + positional;
    // With --check given there is at least one path, and without it none get this far. That makes
    // a.check.empty() the test for "not a check" in readArguments, in readZeroPadding and in
    // Cli::run.
    for (const QString& path : paths) {
        a.check.push_back(path);
    }
    return std::nullopt;
}

// Refuses the options that describe an analysis or the making of assignments. The loop goes by the
// order of this list, not of the command line, so of several misplaced options the one listed
// first is named. --zero-pad and --zero-pad-csv are not listed because readZeroPadding refuses
// them with --check itself.
Problem checkGoesAlone(const Parser& p)
{
    for (const QCommandLineOption* option : {&p.sample, &p.term, &p.termsFile, &p.samples, &p.fs, &p.time,
                                             &p.frequency, &p.out, &p.csv, &p.window, &p.makeAssignments, &p.seed}) {
        if (p.parser.isSet(*option)) {
            return problem(QStringLiteral("--%1 cannot go with --check.").arg(option->names().constLast()));
        }
    }
    if (p.parser.isSet(p.assignment) && p.parser.isSet(p.assignments)) {
        return problem(QStringLiteral("--assignment and --assignments: give one of them, not both."));
    }
    return std::nullopt;
}

// --make-assignments TEMPLATE --roster FILE --out FOLDER [--seed S], and nothing else.
Problem makeAssignmentsGoesAlone(const Parser& p, const Arguments& a)
{
    for (const QCommandLineOption* option :
         {&p.sample, &p.term, &p.termsFile, &p.samples, &p.fs, &p.time, &p.frequency, &p.csv, &p.window, &p.quiet,
          &p.report, &p.assignment, &p.tolerance, &p.assignments, &p.differences, &p.check}) {
        if (p.parser.isSet(*option)) {
            return problem(QStringLiteral("--%1 cannot go with --make-assignments.").arg(option->names().constLast()));
        }
    }
    if (!a.roster) return problem(QStringLiteral("--make-assignments needs --roster FILE: the students to write for."));
    // Tested by the flag because a.out holds a value in either case and could not show whether a
    // folder was named.
    if (!a.outGiven) return problem(QStringLiteral("--make-assignments needs --out FOLDER: where the files go."));
    if (!p.parser.positionalArguments().isEmpty()) {
        return problem(QStringLiteral("Unexpected argument '%1'.").arg(p.parser.positionalArguments().constFirst()));
    }
    return std::nullopt;
}

// An analysis lists one sequence, and takes none of the grading options.
Problem readDomain(const Parser& p, Arguments& a)
{
    // Without --check these options would have nothing to act on. Refusing them keeps a forgotten
    // --check from turning a grading run into an analysis that ignores them.
    for (const QCommandLineOption* option : {&p.report, &p.assignment, &p.tolerance, &p.assignments, &p.differences}) {
        if (p.parser.isSet(*option)) {
            return problem(QStringLiteral("--%1 goes only with --check.").arg(option->names().constLast()));
        }
    }
    if (p.parser.isSet(p.roster)) return problem(QStringLiteral("--roster goes only with --check or --make-assignments."));
    if (p.parser.isSet(p.seed)) return problem(QStringLiteral("--seed goes only with --make-assignments."));
    const bool time = p.parser.isSet(p.time);
    const bool frequency = p.parser.isSet(p.frequency);
    if (time && frequency) {
        return problem(QStringLiteral("--time and --frequency: give one of them, not both."));
    }
    if (!time && !frequency) {
        return problem(QStringLiteral("--time or --frequency is missing: say which sequence to list."));
    }
    // Exactly one of the two flags is set at this point, so testing time alone is enough.
    // readZeroPadding relies on this value and has to run later.
    a.domain = time ? Domain::time : Domain::frequency;
    // Both conditions are needed: "--time --csv f --window hann" and "--frequency --window hann"
    // are each refused. Whether the window's name is a known one is not tested here.
    if (a.window && (time || !a.csv)) {
        return problem(QStringLiteral("--window goes with --frequency and --csv: only the spectrum's CSV has a window column."));
    }
    return std::nullopt;
}

// "--check -- -23 Walter Dash": the parser would take "--" for the value of --check, and the path
// after it for an option; the path is the value, and "--" still ends the options.
QStringList withCheckBeforeDashes(const QStringList& arguments)
{
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const bool check = arguments[i] == QLatin1String("--check") || arguments[i] == QLatin1String("-check");
        // Needs an argument after the "--": a closing "--check --" is copied unchanged and left to
        // the parser.
        if (check && i + 2 < arguments.size() && arguments[i + 1] == QLatin1String("--")) {
            // Joining the path with "=" ties it to the option, whatever it begins with. The
            // arguments "--check -- -a -b" become "--check=-a -- -b", so -a is the value and -b
            // stays a path behind the "--".
            out << QStringLiteral("--check=") + arguments[i + 2] << QStringLiteral("--");
            // Together with the loop's own step this passes over all three arguments that were
            // just replaced.
            i += 2;
            continue;
        }
        out << arguments[i];
    }
    return out;
}

// --zero-pad M and --zero-pad-csv FILE, which go together and with --frequency only.
Problem readZeroPadding(const Parser& p, Arguments& a)
{
    const auto padding = single(p.parser, p.zeroPad);
    const auto csv = single(p.parser, p.zeroPadCsv);
    // A repeated option is reported before any rule on how the two go together, and --zero-pad
    // first if both are repeated.
    if (!padding || !csv) {
        return !padding ? padding.error() : csv.error();
    }
    if (!*padding && !*csv) {
        return std::nullopt;
    }
    // The messages below name an option that the user did give: --zero-pad if it is there,
    // otherwise --zero-pad-csv.
    const QString name = *padding ? QStringLiteral("--zero-pad") : QStringLiteral("--zero-pad-csv");
    // Must come before the test of the domain, because readDomain does not run for a check and
    // a.domain then says nothing about the request.
    if (!a.check.empty()) {
        return problem(name + QStringLiteral(" cannot go with --check."));
    }
    if (a.domain != Domain::frequency) {
        return problem(name + QStringLiteral(" goes with --frequency: only the spectrum can be zero-padded."));
    }
    if (!*padding || !*csv) {
        return problem(QStringLiteral("--zero-pad M and --zero-pad-csv FILE go together: give both."));
    }
    // Digits only: a sign, a decimal mark or an exponent is no count of zeros to pad with.
    const QString m = (*padding)->trimmed();
    // The test for empty is needed because all_of is true for an empty range. The comparison
    // admits ASCII digits only, so "+8", "2.0" and "1e1" fail, as do the digits of other scripts,
    // while " 8 " passes because it was trimmed.
    bool whole = !m.isEmpty() && std::all_of(m.begin(), m.end(), [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
    // Digits alone can still be too many: for "99999999999" toInt() sets whole to false, so the
    // number is refused below instead of being cut to fit.
    const int value = whole ? m.toInt(&whole) : 0;
    // A factor of 1 is allowed and adds (1 - 1) N = 0 zeros. The option's help text spells out the
    // upper limit as 64, so a change of the constant needs one there too.
    if (!whole || value < 1 || value > ContinuousSpectrum::kLargestPadding) {
        return problem(QStringLiteral("--zero-pad \"%1\": give a whole number from 1 to %2.")
                           .arg(**padding)
                           .arg(ContinuousSpectrum::kLargestPadding));
    }
    // Two tables on one stream could not be told apart by whoever reads it, so only one of them
    // may go to standard output.
    if (**csv == QLatin1String("-") && a.csv && *a.csv == QLatin1String("-")) {
        return problem(QStringLiteral("--zero-pad-csv \"-\": standard output already takes --csv \"-\"."));
    }
    // Stored only once every test has passed, so this function sets the factor and the file
    // together or neither of them.
    a.zeroPad = value;
    a.zeroPadCsv = *csv;
    return std::nullopt;
}

}  // namespace

// Expects the program's name as the first element, like the list that main receives. On failure
// only the text of the first problem comes back, not the fields read so far.
Result readArguments(const QStringList& given)
{
    const QStringList arguments = withCheckBeforeDashes(given);
    Parser p;
    // parse() only reports, whereas process() would print its message and end the program itself.
    // This way an unknown option or a missing value becomes an ordinary refusal that the caller
    // prints.
    if (!p.parser.parse(arguments)) {
        return refuse(p.parser.errorText());
    }
    Arguments a;
    // Comes before the flags, so "--help extra" is refused for the stray word rather than
    // answered.
    if (const Problem error = readCheckPaths(p, arguments, a)) {
        return Result::failure(*error);
    }
    readFlags(p, a);
    // Help and version win over whatever the later steps would object to: "--help --fs 1 --fs 2"
    // still prints the help, because the repeated --fs is never looked at.
    if (a.help || a.version) {
        return a;
    }
    if (const Problem error = readSingleValues(p, a)) {
        return Result::failure(*error);
    }
    readTermSources(p, a);
    // Decided before the choice between check and analysis, since making assignments needs no
    // domain. If --check is given as well, makeAssignmentsGoesAlone is the step that refuses it.
    if (a.makeAssignments) {
        if (const Problem error = makeAssignmentsGoesAlone(p, a)) return Result::failure(*error);
        return a;
    }
    if (const Problem error = a.check.empty() ? readDomain(p, a) : checkGoesAlone(p)) {
        return Result::failure(*error);
    }
    // Last, because it looks at a.check, a.domain and a.csv, which the steps above have filled in.
    if (const Problem error = readZeroPadding(p, a)) {
        return Result::failure(*error);
    }
    return a;
}

std::string helpText()
{
    // Built only for its list of options, so each registered option appears in the help with the
    // text it was declared with; nothing is parsed.
    Parser p;
    const QString options = p.parser.helpText();
    const qsizetype start = options.indexOf(QLatin1String("Options:"));
    // Written by hand, unlike the list of options. A new option or a changed rule in the checks
    // above has to be entered here as well.
    const QString synopsis = QStringLiteral(
        "Usage: karvex-fourier-cli [--sample 1..4] [--term KIND:MAG[:PERIOD]]... [--terms-file FILE]...\n"
        "                          [--samples N] [--fs HZ] (--time | --frequency)\n"
        "                          [--out DIR] [--csv FILE|-] [--window NAME] [--quiet] [--locale NAME]\n"
        "                          [--zero-pad M --zero-pad-csv FILE|-]\n"
        "       karvex-fourier-cli --check FILE|FOLDER [FILE|FOLDER]... [--assignment FILE | --assignments FOLDER]\n"
        "                          [--roster FILE] [--tolerance T] [--report FILE.csv|-]\n"
        "                          [--differences STUDENT|all] [--locale NAME]\n"
        "       karvex-fourier-cli --make-assignments TEMPLATE --roster FILE --out FOLDER [--seed S]\n"
        "       karvex-fourier-cli --help | --version\n"
        "\n"
        "Samples a signal of harmonic terms, lists x[n] or the DFT magnitudes F[k], and writes the\n"
        "result file \" txtDFT.txt\" byte for byte as the Karvex Fourier Analysis window does. With\n"
        "--check, tells whether a result file matches a fresh run of its own header.\n"
        "Terms: those of --sample first, then those of --terms-file and --term in the order given.\n"
        "The spectrum's CSV holds k, f (Hz), F[k], Re and Im (X[k] = Re + j Im, from the transform's\n"
        "sums exactly), the phase atan2(Im, Re) in degrees (empty where undefined) and dB,\n"
        "20 log10(F[k] / peak) (empty at and below -120), then the --window column if asked for.\n"
        "The zero-padded spectrum's CSV holds, for each of the M N bins, k as a bin of the N-point\n"
        "DFT (2.5 lies halfway between bins 2 and 3), f (Hz), |X|, Re and Im (X = Re + j Im) and the\n"
        "phase atan2(Im, Re) in degrees, all in double precision (empty where |X| cannot be told from 0).\n"
        "Exit status: 0 done (or identical), 1 the checked file differs, 2 refused.\n"
        "\n"
        "Grading a class: given one folder, each entry in it is a student (a folder, searched through\n"
        "its sub-folders, or a single file); given several paths, as * gives them, each path is one.\n"
        "Every student gets one line, \"NAME: VERDICT\", in the order of their names (ASCII case\n"
        "aside, then by bytes): identical, differs, other signal, unreadable, or missing (no result\n"
        "file among what they handed in), then a count of students. Of several result files the best\n"
        "stands, the others noted. LF line endings, a byte order mark, UTF-16, no final line end,\n"
        "blank lines at the end, blanks at line ends and the other decimal form are read and noted.\n"
        "With --roster every name gets a line (\"missing: nothing handed in\"); folders match names\n"
        "by their start, as course platforms append ids. Files that two students share byte for byte\n"
        "are noted \"same file as NAME\" (the program's own output of one assignment aside).\n"
        "Personal assignments: a template is a terms file whose numbers may be choices {1,2,3} or\n"
        "ranges {4..12} (C locale); --make-assignments writes FOLDER/<student>.terms for each student,\n"
        "the same files on every machine for the same template, names and --seed, and\n"
        "--check --assignments FOLDER grades each student against their own (a file of another\n"
        "student's is \"other signal\", noted \"matches the assignment of NAME\").\n"
        "Exit status with a class: 0 every student identical, 1 any other verdict, 2 refused.\n"
        "For example, from the teacher's own folder:\n"
        "  karvex-fourier-cli --check ../inbox/class-3b --roster roster.csv --assignment task.txt \\\n"
        "      --tolerance 0.01 --report class-3b.csv\n"
        "  karvex-fourier-cli --make-assignments task3.template --roster roster.csv --out variants\n"
        "  karvex-fourier-cli --check ../inbox/class-3b --roster roster.csv --assignments variants\n"
        "\n");
    // Cuts away the parser's own usage line, which the synopsis replaces. If the heading is not
    // found, for instance because Qt's texts are translated, indexOf() gives -1 and the parser's
    // text is appended whole, so no option is lost.
    return (synopsis + (start >= 0 ? options.mid(start) : options)).toStdString();
}

}  // namespace CommandLine
