// The handbook: F1 and the "Help" entries open it, one window a program; its contents list every
// page, each page loads with its pictures, and its links and Back and Forward lead between pages.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <ostream>

#include "support/window_fixture.h"
#include "window/handbook/handbook_window.h"
#include "window/handbook/page_browser.h"

namespace {

// A link or a picture of the page shown: its place in the document and where it points.
struct Reference {
    int position;
    int length;
    QString target;
};

// QTest::qWaitForWindowActive holds for a window whose owner is active, as the handbook's is.
bool becomesActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

class HandbookTest : public WindowTest {
protected:
    HandbookWindow* handbook() const
    {
        const QList<HandbookWindow*> found = window_->findChildren<HandbookWindow*>();
        EXPECT_LE(found.size(), 1) << "one handbook a window";
        return found.isEmpty() ? nullptr : found.front();
    }
    PageBrowser* page() const { return handbook()->findChild<PageBrowser*>(QStringLiteral("handbookPage")); }
    QListWidget* contents() const { return handbook()->findChild<QListWidget*>(QStringLiteral("handbookContents")); }

    void pressF1In(const QString& name)
    {
        QWidget* focus = control<QWidget>(name);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
    }

    // The handbook is shown on the page of that file: its title, its first heading, the contents.
    void expectOnPage(const QString& file)
    {
        HandbookWindow* shown = handbook();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->shownPage(), file);
        const QList<HandbookContents::Page>& pages = shown->pages();
        const auto listed = std::find_if(pages.begin(), pages.end(),
                                         [&file](const HandbookContents::Page& p) { return p.file == file; });
        ASSERT_NE(listed, pages.end()) << file.toStdString();
        EXPECT_EQ(shown->windowTitle(), listed->title + QStringLiteral(" \u2013 Karvex Fourier Analysis Handbook"));
        const QTextBlock first = page()->document()->firstBlock();
        EXPECT_EQ(first.blockFormat().headingLevel(), 1) << file.toStdString();
        EXPECT_EQ(first.text(), listed->title);
        EXPECT_EQ(contents()->currentRow(), listed - pages.begin());
    }

    // Every link (isImage false) or picture (true) of the page shown.
    std::vector<Reference> references(bool pictures) const
    {
        std::vector<Reference> found;
        for (QTextBlock block = page()->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                if (pictures && format.isImageFormat()) {
                    found.push_back({fragment.position(), fragment.length(), format.toImageFormat().name()});
                } else if (!pictures && format.isAnchor() && !format.anchorHref().isEmpty()) {
                    found.push_back({fragment.position(), fragment.length(), format.anchorHref()});
                }
            }
        }
        return found;
    }

    // A click in the middle of the text of that link.
    void click(const Reference& link)
    {
        QTextCursor cursor(page()->document());
        cursor.setPosition(link.position + link.length / 2);
        page()->setTextCursor(cursor);
        page()->ensureCursorVisible();
        const QPoint at = page()->cursorRect(cursor).center();
        ASSERT_EQ(page()->anchorAt(at), link.target);
        QTest::mouseClick(page()->viewport(), Qt::LeftButton, {}, at);
    }
    using WindowTest::click;
};

const QString kFirstPage = QStringLiteral("the-signal.md");

struct FocusCase {
    const char* control;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.control; }

class F1Anywhere : public HandbookTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(F1Anywhere, OpensTheHandbookOnItsFirstPage)
{
    EXPECT_EQ(handbook(), nullptr) << "made on first use";
    pressF1In(QLatin1String(GetParam().control));
    ASSERT_NE(handbook(), nullptr);
    ASSERT_FALSE(handbook()->pages().isEmpty());
    EXPECT_EQ(handbook()->pages().front().file, kFirstPage);
    expectOnPage(kFirstPage);
    EXPECT_TRUE(becomesActive(handbook()));
    EXPECT_TRUE(messages_.empty());
}

INSTANTIATE_TEST_SUITE_P(Focus, F1Anywhere,
                         ::testing::Values(FocusCase{"txtEquation"}, FocusCase{"txtNoOfSample"},
                                           FocusCase{"txtSamplingFrequency"}, FocusCase{"txtResponse"},
                                           FocusCase{"picResponse"}, FocusCase{"cmdAdd"},
                                           FocusCase{"optFunction2"}));

// The window is raised again with the page the reader left, also after it was closed.
TEST_F(HandbookTest, TheNextF1RaisesTheSameWindow)
{
    pressF1In(QStringLiteral("txtEquation"));
    HandbookWindow* first = handbook();
    ASSERT_NE(first, nullptr);
    ASSERT_GE(first->pages().size(), 2);
    const QString second = first->pages()[1].file;
    contents()->setCurrentRow(1);
    expectOnPage(second);

    for (const bool closed : {false, true}) {
        if (closed) first->close();
        window_->activateWindow();
        ASSERT_TRUE(becomesActive(window_.get()));
        pressF1In(QStringLiteral("picResponse"));
        EXPECT_EQ(handbook(), first);
        EXPECT_TRUE(becomesActive(first)) << "closed " << closed;
        expectOnPage(second);
    }
}

// The contents hold every page built in, and each page loads: its first heading is its title,
// every picture it shows is there, and every link leads to a page of the handbook (Qt gives the
// headings of Markdown no anchors, so a link names a whole page).
TEST_F(HandbookTest, EveryPageIsListedAndLoadsWithItsPicturesAndLinks)
{
    pressF1In(QStringLiteral("txtEquation"));
    const QList<HandbookContents::Page>& pages = handbook()->pages();
    QStringList files = QDir(QStringLiteral(":/docs/handbook")).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    files.removeOne(QStringLiteral("README.md"));
    QStringList listed;
    for (const HandbookContents::Page& p : pages) listed << p.file;
    QStringList sortedListed = listed;
    sortedListed.sort();
    EXPECT_EQ(sortedListed, files) << "each page file once in the contents, and no other";
    ASSERT_EQ(contents()->count(), pages.size());

    int pictures = 0;
    for (int row = 0; row < pages.size(); ++row) {
        EXPECT_EQ(contents()->item(row)->text(), pages[row].title);
        contents()->setCurrentRow(row);
        expectOnPage(pages[row].file);
        for (const Reference& picture : references(true)) {
            const QImage image = page()->document()->resource(QTextDocument::ImageResource, QUrl(picture.target)).value<QImage>();
            EXPECT_FALSE(image.isNull()) << pages[row].file.toStdString() << ": " << picture.target.toStdString();
            EXPECT_LE(image.width(), PageBrowser::kPictureWidth);
            ++pictures;
        }
        for (const Reference& link : references(false)) {
            const QUrl target = page()->source().resolved(QUrl(link.target));
            EXPECT_TRUE(listed.contains(HandbookContents::fileOf(target)))
                << pages[row].file.toStdString() << ": " << link.target.toStdString();
            EXPECT_FALSE(target.hasFragment()) << pages[row].file.toStdString() << ": " << link.target.toStdString();
        }
    }
    EXPECT_GT(pictures, 0) << "the pages show the README's pictures";
}

TEST_F(HandbookTest, ALinkLeadsToItsPageAndBackAndForwardReturn)
{
    pressF1In(QStringLiteral("txtEquation"));
    auto* back = handbook()->findChild<QAction*>(QStringLiteral("actHandbookBack"));
    auto* forward = handbook()->findChild<QAction*>(QStringLiteral("actHandbookForward"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    EXPECT_FALSE(back->isEnabled());
    const std::vector<Reference> links = references(false);
    ASSERT_FALSE(links.empty()) << "the first page leads on";
    const QString target = HandbookContents::fileOf(page()->source().resolved(QUrl(links.front().target)));
    ASSERT_NE(target, kFirstPage);

    click(links.front());
    expectOnPage(target);
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    expectOnPage(kFirstPage);
    EXPECT_TRUE(forward->isEnabled());
    forward->trigger();
    expectOnPage(target);
    // And from the keyboard, wherever the focus is in the handbook.
    contents()->setFocus();
    ASSERT_TRUE(becomesActive(handbook()));
    QTest::keySequence(contents(), QKeySequence::Back);
    expectOnPage(kFirstPage);
}

struct HelpCase {
    const char* control;
    const char* page;
};

void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.control; }

class HelpEntry : public HandbookTest, public ::testing::WithParamInterface<HelpCase> {};

// "Help" closes the context menu of each box and of the plot, and opens the page of its subject;
// Back leads to where the reader was.
TEST_P(HelpEntry, IsTheMenusLastEntryAndOpensItsPage)
{
    const HelpCase& c = GetParam();
    const QString name = QLatin1String(c.control);
    pressF1In(name);
    ASSERT_NE(handbook(), nullptr);
    contents()->setCurrentRow(contents()->count() - 1);
    const QString left = handbook()->shownPage();
    handbook()->close();
    window_->activateWindow();
    ASSERT_TRUE(becomesActive(window_.get()));

    QMenu* menu = openContextMenu(name);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().back(), menuEntry(menu, QStringLiteral("Help")));
    menu->close();
    chooseFromContextMenu(name, QStringLiteral("Help"));
    expectOnPage(QLatin1String(c.page));
    if (left != QLatin1String(c.page)) {
        handbook()->findChild<QAction*>(QStringLiteral("actHandbookBack"))->trigger();
        expectOnPage(left);
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, HelpEntry,
                         ::testing::Values(HelpCase{"txtEquation", "the-signal.md"},
                                           HelpCase{"txtResponse", "the-signal.md"},
                                           HelpCase{"txtNoOfSample", "the-signal.md"},
                                           HelpCase{"txtMagnitude", "the-signal.md"},
                                           HelpCase{"txtSamplingFrequency", "the-signal.md"},
                                           HelpCase{"txtPeriod", "the-signal.md"},
                                           HelpCase{"picResponse", "reading-the-plot.md"}));

// The number boxes keep Qt's own entries above Help.
TEST_F(HandbookTest, NumberBoxesKeepTheirStandardEntries)
{
    for (const char* name : {"txtNoOfSample", "txtMagnitude", "txtSamplingFrequency", "txtPeriod"}) {
        std::unique_ptr<QMenu> plain(control<QLineEdit>(QLatin1String(name))->createStandardContextMenu());
        QMenu* menu = openContextMenu(QLatin1String(name));
        ASSERT_NE(menu, nullptr);
        QStringList standard;
        QStringList shown;
        for (const QAction* action : plain->actions()) standard << action->text();
        for (const QAction* action : menu->actions()) shown << action->text();
        menu->close();
        EXPECT_EQ(shown.mid(0, standard.size()), standard) << name;
        EXPECT_EQ(shown.size(), standard.size() + 2) << name << ": a separator and Help";
    }
}

}  // namespace
