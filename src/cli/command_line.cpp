#include "cli/command_line.h"

#include <QCommandLineParser>

namespace CommandLine {
namespace {

using Result = Expected<Arguments, ArgumentError>;

Result refuse(const QString& message) { return Result::failure(message.toStdString()); }

// The options of both uses of the tool; the texts are those of --help.
struct Parser {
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
                                                "and fs: lines become the defaults. May be repeated."),
                                 QStringLiteral("FILE")};
    QCommandLineOption samples{QStringLiteral("samples"), QStringLiteral("The number of samples N, 0 to 1001."),
                               QStringLiteral("N")};
    QCommandLineOption fs{QStringLiteral("fs"), QStringLiteral("The sampling frequency in Hz."), QStringLiteral("HZ")};
    QCommandLineOption time{QStringLiteral("time"), QStringLiteral("List the samples x[n] (Time Domain).")};
    QCommandLineOption frequency{QStringLiteral("frequency"),
                                 QStringLiteral("List the DFT magnitudes F[k] (Frequency Domain).")};
    QCommandLineOption out{QStringLiteral("out"),
                           QStringLiteral("Write \" txtDFT.txt\" into DIR instead of the current directory."),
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
    QCommandLineOption quiet{QStringLiteral("quiet"), QStringLiteral("Do not print the listing.")};
    QCommandLineOption locale{QStringLiteral("locale"),
                              QStringLiteral("Read and write numbers as locale NAME does (\"C\" for scripts) instead of "
                                             "the environment's LC_ALL, LC_NUMERIC or LANG."),
                              QStringLiteral("NAME")};
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Check result file FILE against a fresh run of its own header."),
                             QStringLiteral("FILE")};

    Parser()
    {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, sample, term, termsFile, samples, fs, time, frequency, out, csv, window,
                           quiet, locale, check});
    }
};

// The value of an option that may be given once, or the error of a second one.
Expected<std::optional<QString>, ArgumentError> single(const QCommandLineParser& parser,
                                                        const QCommandLineOption& option)
{
    const QStringList values = parser.values(option);
    if (values.size() > 1) {
        return Expected<std::optional<QString>, ArgumentError>::failure(
            QStringLiteral("--%1 is given more than once.").arg(option.names().constLast()).toStdString());
    }
    return values.isEmpty() ? std::nullopt : std::optional<QString>(values.constFirst());
}

}  // namespace

Result readArguments(const QStringList& arguments)
{
    Parser p;
    QCommandLineParser& parser = p.parser;
    if (!parser.parse(arguments)) {
        return refuse(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    }

    Arguments a;
    a.help = parser.isSet(p.help);
    a.version = parser.isSet(p.version);
    a.quiet = parser.isSet(p.quiet);
    if (a.help || a.version) {
        return a;
    }
    std::optional<QString>* const targets[] = {&a.check, &a.sample, &a.samples, &a.fs, &a.csv, &a.window, &a.locale};
    const QCommandLineOption* const options[] = {&p.check, &p.sample, &p.samples, &p.fs, &p.csv, &p.window, &p.locale};
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        auto value = single(parser, *options[i]);
        if (!value) {
            return Result::failure(value.error());
        }
        *targets[i] = *value;
    }
    auto out = single(parser, p.out);
    if (!out) {
        return Result::failure(out.error());
    }
    if (*out) {
        a.out = **out;
    }

    // --term and --terms-file in the order given: optionNames() lists every use of an option.
    const QStringList terms = parser.values(p.term);
    const QStringList termsFiles = parser.values(p.termsFile);
    qsizetype nextTerm = 0;
    qsizetype nextFile = 0;
    for (const QString& name : parser.optionNames()) {
        if (name == QLatin1String("term")) {
            a.termSources.push_back({TermSource::Kind::term, terms[nextTerm++]});
        } else if (name == QLatin1String("terms-file")) {
            a.termSources.push_back({TermSource::Kind::termsFile, termsFiles[nextFile++]});
        }
    }

    const bool time = parser.isSet(p.time);
    const bool frequency = parser.isSet(p.frequency);
    if (a.check) {
        for (const QCommandLineOption* option : {&p.sample, &p.term, &p.termsFile, &p.samples, &p.fs, &p.time,
                                                 &p.frequency, &p.out, &p.csv, &p.window}) {
            if (parser.isSet(*option)) {
                return refuse(QStringLiteral("--%1 cannot go with --check.").arg(option->names().constLast()));
            }
        }
        return a;
    }
    if (time && frequency) {
        return refuse(QStringLiteral("--time and --frequency: give one of them, not both."));
    }
    if (!time && !frequency) {
        return refuse(QStringLiteral("--time or --frequency is missing: say which sequence to list."));
    }
    a.domain = time ? Domain::time : Domain::frequency;
    if (a.window && (time || !a.csv)) {
        return refuse(QStringLiteral("--window goes with --frequency and --csv: only the spectrum's CSV has a window column."));
    }
    return a;
}

std::string helpText()
{
    Parser p;
    const QString options = p.parser.helpText();
    const qsizetype start = options.indexOf(QLatin1String("Options:"));
    const QString synopsis = QStringLiteral(
        "Usage: karvex-fourier-cli [--sample 1..4] [--term KIND:MAG[:PERIOD]]... [--terms-file FILE]...\n"
        "                          [--samples N] [--fs HZ] (--time | --frequency)\n"
        "                          [--out DIR] [--csv FILE|-] [--window NAME] [--quiet] [--locale NAME]\n"
        "       karvex-fourier-cli --check FILE [--locale NAME]\n"
        "       karvex-fourier-cli --help | --version\n"
        "\n"
        "Samples a signal of harmonic terms, lists x[n] or the DFT magnitudes F[k], and writes the\n"
        "result file \" txtDFT.txt\" byte for byte as the Karvex Fourier Analysis window does. With\n"
        "--check, tells whether a result file matches a fresh run of its own header.\n"
        "Terms: those of --sample first, then those of --terms-file and --term in the order given.\n"
        "The spectrum's CSV holds k, f (Hz), F[k], the transform's sums Re and Im (X[k] = Re - j Im)\n"
        "and the phase in degrees (empty where undefined), then the --window column if asked for.\n"
        "Exit status: 0 done (or identical), 1 the checked file differs, 2 refused.\n\n");
    return (synopsis + (start >= 0 ? options.mid(start) : options)).toStdString();
}

}  // namespace CommandLine
