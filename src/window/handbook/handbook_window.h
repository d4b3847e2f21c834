#pragma once

#include <QList>
#include <QWidget>

#include "window/handbook/handbook_contents.h"

class QAction;
class QListWidget;
class QUrl;
class PageBrowser;

// The handbook in a window of its own: the contents beside the page, the links between pages,
// Back and Forward, and a title that names the program and the page. It belongs to the window
// that opens it, which keeps one (Handbook::open), and stays in front of it, so that a student
// can read a page and try it out at once.
class HandbookWindow : public QWidget {
    Q_OBJECT

public:
    explicit HandbookWindow(QWidget* owner);

    const QList<HandbookContents::Page>& pages() const { return pages_; }
    // The page of that file of the contents (nothing happens for another).
    void showPage(const QString& file);
    // The file of the page shown, or empty.
    QString shownPage() const;

private:
    void pageShown(const QUrl& url);

    QList<HandbookContents::Page> pages_;
    QListWidget* contents_;
    PageBrowser* browser_;
    QAction* back_;
    QAction* forward_;
};

namespace Handbook {

// The handbook of from's window, made on first use on its first page, shown and raised; a
// handbook's own widgets open their window.
HandbookWindow* open(QWidget* from);
// The same, on the page of that file.
HandbookWindow* open(QWidget* from, const QString& page);

}  // namespace Handbook
