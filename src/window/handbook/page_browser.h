#pragma once

#include <QTextBrowser>

// Shows the handbook's pages: Markdown from the program's resources, with its pictures scaled down
// to a width that leaves the text beside the contents readable. Nothing is fetched from outside
// the program: a link out of it leaves the page as it is.
class PageBrowser : public QTextBrowser {
    Q_OBJECT

public:
    static constexpr int kPictureWidth = 640;  // at most, in device-independent pixels

    explicit PageBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;
};
