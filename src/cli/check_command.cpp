#include <QFile>

#include "cli/commands.h"
#include "flow/result_check.h"

namespace Commands {

int check(const QString& path, const NumberText::NumberSettings& settings, std::ostream& out, std::ostream& err)
{
    const std::string origin = "--check \"" + path.toStdString() + "\"";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << kProgram << ": " << origin << ": cannot be read: " << file.errorString().toStdString() << ".\n";
        return kRefused;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        err << kProgram << ": " << origin << ": cannot be read: " << file.errorString().toStdString() << ".\n";
        return kRefused;
    }
    const auto differences = ResultCheck::checkResultFile(std::string_view(bytes.constData(), bytes.size()), settings);
    if (!differences) {
        err << kProgram << ": " << origin << ": " << ResultCheck::describe(differences.error()) << '\n';
        return kRefused;
    }
    if (differences->empty()) {
        out << "identical\n";
        out.flush();
        return kDone;
    }
    for (const ResultCheck::LineDifference& d : *differences) {
        out << "line " << d.line << ": the file has ";
        if (d.inFile) out << '"' << d.fileText << '"'; else out << "no such line";
        out << ", expected ";
        if (d.expected) out << '"' << d.expectedText << '"'; else out << "no such line";
        out << '\n';
    }
    out.flush();
    return kDiffers;
}

}  // namespace Commands
