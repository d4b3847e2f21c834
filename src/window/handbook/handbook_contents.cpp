/*
 * Turns page file names into qrc addresses and back, and reads the list of pages from the numbered
 * links of the built-in README. Both directions and the README's own path rest on the same folder
 * constant.
 */
#include "window/handbook/handbook_contents.h"

#include <QFile>
#include <QRegularExpression>

namespace HandbookContents {
namespace {

// Both slashes count: the first makes the path absolute, the last lets a file name be appended
// directly.
const QString kFolder = QStringLiteral("/docs/handbook/");

}  // namespace

QUrl pageUrl(const QString& file)
{
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(kFolder + file);
    return url;
}

QString fileOf(const QUrl& url)
{
    const QString path = url.path();
    if (url.scheme() != QLatin1String("qrc") || !path.startsWith(kFolder)) {
        return {};
    }
    const QString file = path.mid(kFolder.size());
    // A path into a subfolder is no page, so it gives an empty name.
    return file.contains(u'/') ? QString() : file;
}

QList<Page> read(const QString& index)
{
    // "1. [The signal](the-signal.md)" gives the title "The signal" and the file "the-signal.md";
    // a target with a slash or an anchor does not match.
    static const QRegularExpression entry(QStringLiteral(R"(^\s*\d+\.\s+\[([^\]]+)\]\(([^()/\s]+\.md)\)\s*$)"));
    QList<Page> pages;
    for (const QString& line : index.split(u'\n')) {
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch()) {
            pages.push_back({match.captured(1), match.captured(2)});
        }
    }
    return pages;
}

QList<Page> builtIn()
{
    QFile index(QLatin1Char(':') + kFolder + QStringLiteral("README.md"));
    if (!index.open(QIODevice::ReadOnly)) {
        return {};
    }
    return read(QString::fromUtf8(index.readAll()));
}

}  // namespace HandbookContents
