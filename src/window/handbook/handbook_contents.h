#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The handbook's pages: Markdown files built into the program under :/docs/handbook, listed in
// order by the numbered list of that folder's README.md ("1. [The signal](the-signal.md)").
namespace HandbookContents {

struct Page {
    QString title;  // as the contents show it; the page's first heading says the same
    QString file;   // the page's file name in the handbook's folder
};

// The page's address, which QTextBrowser resolves the page's own links and pictures against.
QUrl pageUrl(const QString& file);
// The file name of a page's address, or empty for an address outside the handbook's folder.
QString fileOf(const QUrl& url);

// The pages that index lists, in its order; lines that are no numbered link to a .md file are text.
QList<Page> read(const QString& index);
// The built-in handbook's pages.
QList<Page> builtIn();

}  // namespace HandbookContents
