/*
 * Runs the tool once, from argument list to exit status. The arguments are read first, help and
 * version are answered next, then the number settings are resolved, and one of three commands
 * takes over, its return value becoming the exit status. A refusal at either of the first stages
 * puts one line on err and leaves out untouched.
 */
#include "cli/cli.h"

#include <QLocale>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "locale/qt_number_settings.h"
#include "project_info.h"

namespace Cli {
namespace {

// The environment's settings (LC_ALL, LC_NUMERIC, LANG), or those of --locale.
Expected<NumberText::NumberSettings, std::string> settingsOf(const CommandLine::Arguments& arguments)
{
    if (!arguments.locale) {
        return Locale::numberSettingsFrom(QLocale::system());
    }
    const QString& name = *arguments.locale;
    const QLocale locale(name);
    // QLocale falls back to C for a name it does not know.
    const bool asksForC = name.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ||
                          name.startsWith(QLatin1String("C."), Qt::CaseInsensitive) ||
                          name.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0;
    // The fallback and a real request for C give the same language, so the name decides: "c" and
    // "C.UTF-8" pass, while an unknown name is refused instead of quietly reading numbers the C
    // way.
    if (locale.language() == QLocale::C && !asksForC) {
        return Expected<NumberText::NumberSettings, std::string>::failure("--locale \"" + name.toStdString() +
                                                                          "\": there is no such locale.");
    }
    return Locale::numberSettingsFrom(locale);
}

}  // namespace

int run(const QStringList& arguments, std::ostream& out, std::ostream& err)
{
    const auto read = CommandLine::readArguments(arguments);
    if (!read) {
        err << Commands::kProgram << ": " << read.error() << '\n';
        return Commands::kRefused;
    }
    const CommandLine::Arguments& a = *read;
    if (a.help) {
        out << CommandLine::helpText();
        return Commands::kDone;
    }
    if (a.version) {
        out << Commands::kProgram << ' ' << ProjectInfo::kVersion << '\n';
        return Commands::kDone;
    }
    // Resolved ahead of the choice of command, so an unknown --locale is refused with
    // --make-assignments too, although that command is not handed the settings.
    const auto settings = settingsOf(a);
    if (!settings) {
        err << Commands::kProgram << ": " << settings.error() << '\n';
        return Commands::kRefused;
    }
    if (a.makeAssignments) return Commands::makeAssignments(a, out, err);
    return !a.check.empty() ? Commands::check(a, *settings, out, err) : Commands::analyse(a, *settings, out, err);
}

}  // namespace Cli
