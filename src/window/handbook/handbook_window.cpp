/*
 * Shows the handbook's pages beside their list and keeps the list, the page, the history buttons
 * and the title in step. A chosen row or a call from outside goes through showPage, which sets the
 * browser's source; the browser then reports the change to pageShown, which marks the row and sets
 * the title. Links and history moves start in the browser and so arrive at pageShown as well.
 * Handbook::open finds or creates the one window that belongs to the caller's window.
 */
#include "window/handbook/handbook_window.h"

#include <QAction>
#include <algorithm>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "window/handbook/page_browser.h"

namespace {

const QString kProgramHandbook = QStringLiteral("Karvex Fourier Analysis Handbook");
constexpr QSize kSize(1000, 760);
constexpr int kContentsWidth = 230;

// The action starts disabled and is switched by the browser's availability signals. Adding it to
// the window makes its shortcuts work there, apart from the button that shows it.
QAction* historyAction(QWidget* window, QStyle::StandardPixmap icon, const QString& text,
                       QKeySequence::StandardKey key, const char* name)
{
    auto* action = new QAction(window->style()->standardIcon(icon), text, window);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(key);
    // The standard key may stand for several shortcuts; the tooltip names the first.
    action->setToolTip(QStringLiteral("%1 (%2)").arg(text, action->shortcut().toString(QKeySequence::NativeText)));
    action->setEnabled(false);
    window->addAction(action);
    return action;
}

QToolButton* historyButton(QAction* action)
{
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

HandbookWindow::HandbookWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      pages_(HandbookContents::builtIn()),
      contents_(new QListWidget),
      browser_(new PageBrowser)
{
    setObjectName(QStringLiteral("handbook"));
    setWindowTitle(kProgramHandbook);
    contents_->setObjectName(QStringLiteral("handbookContents"));
    contents_->setAccessibleName(QStringLiteral("Contents"));
    for (const HandbookContents::Page& page : pages_) {
        contents_->addItem(page.title);
    }
    browser_->setObjectName(QStringLiteral("handbookPage"));
    browser_->setAccessibleName(QStringLiteral("Page"));
    back_ = historyAction(this, QStyle::SP_ArrowBack, QStringLiteral("Back"), QKeySequence::Back, "actHandbookBack");
    forward_ = historyAction(this, QStyle::SP_ArrowForward, QStringLiteral("Forward"), QKeySequence::Forward,
                             "actHandbookForward");

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    // Only the page has a stretch factor, so it takes the extra width when the window grows; the
    // contents start at 230 and the page at 1000 - 230 = 770.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kContentsWidth, kSize.width() - kContentsWidth});
    splitter->setChildrenCollapsible(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(historyButton(back_));
    bar->addWidget(historyButton(forward_));
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    // The connections must be in place before the first page is shown at the end of the
    // constructor, or its row and title would not be set.
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HandbookWindow::pageShown);
    connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when nothing is selected.
        if (row >= 0 && row < pages_.size()) {
            showPage(pages_[row].file);
        }
    });

    QSize size = kSize;
    if (const QScreen* shown = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen()) {
        // With 1366 by 728 available, 1000 by 760 becomes 1000 by 728.
        size = size.boundedTo(shown->availableGeometry().size());
    }
    resize(size);
    if (!pages_.isEmpty()) {
        showPage(pages_.front().file);
    }
}

void HandbookWindow::showPage(const QString& file)
{
    const bool listed = std::any_of(pages_.begin(), pages_.end(),
                                    [&file](const HandbookContents::Page& page) { return page.file == file; });
    // A file outside the contents is ignored, and the page already shown is not loaded again,
    // which would disturb the reader's place.
    if (listed && file != shownPage()) {
        browser_->setSource(HandbookContents::pageUrl(file));
    }
}

QString HandbookWindow::shownPage() const
{
    return HandbookContents::fileOf(browser_->source());
}

void HandbookWindow::pageShown(const QUrl& url)
{
    // Only the path is compared, so an address with an anchor still finds its page.
    const QString file = HandbookContents::fileOf(url);
    const auto page = std::find_if(pages_.begin(), pages_.end(),
                                   [&file](const HandbookContents::Page& p) { return p.file == file; });
    // Without the blocker, setting the row would emit currentRowChanged and lead back into
    // showPage.
    const QSignalBlocker quiet(contents_);
    // A source outside the contents leaves no row marked and only the program's title.
    if (page == pages_.end()) {
        contents_->setCurrentRow(-1);
        setWindowTitle(kProgramHandbook);
        return;
    }
    contents_->setCurrentRow(static_cast<int>(page - pages_.begin()));
    setWindowTitle(QStringLiteral("%1 \u2013 %2").arg(page->title, kProgramHandbook));
}

namespace Handbook {

HandbookWindow* open(QWidget* from)
{
    // For a widget inside the handbook this is the handbook itself, which the cast recognises, so
    // no second one is opened from it.
    QWidget* window = from->window();
    auto* handbook = qobject_cast<HandbookWindow*>(window);
    if (handbook == nullptr) {
        // Finds the handbook made by an earlier call, which is a direct child of its owner.
        // Closing only hides it, so its page and history are still there.
        handbook = window->findChild<HandbookWindow*>(QString(), Qt::FindDirectChildrenOnly);
    }
    if (handbook == nullptr) {
        handbook = new HandbookWindow(window);
    }
    handbook->show();
    handbook->raise();
    handbook->activateWindow();
    return handbook;
}

HandbookWindow* open(QWidget* from, const QString& page)
{
    HandbookWindow* handbook = open(from);
    handbook->showPage(page);
    return handbook;
}

}  // namespace Handbook
