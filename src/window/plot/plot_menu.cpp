/*
 * Builds the plot's context menu, opens it over the plot and turns the image entries into a
 * clipboard picture or a file. The constructor makes the entries in the order they are shown and
 * then puts an event filter on the surface, through which the menu is opened. The image entries
 * begin disabled and follow setImage, whose mode also picks the file name suggested. Caption, menu
 * place and dialogs are callbacks, asked at the moment of use, so a picture carries the caption of
 * that moment.
 */
#include "window/plot/plot_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include "files/file_writer.h"
#include "locale/file_path.h"
#include "window/files/file_messages.h"
#include "window/plot/plot_image.h"
#include "window/plot/plot_surface.h"

QAction* addPlotMenuEntry(QMenu* menu, const QString& text, const char* objectName, QAction* before)
{
    auto* entry = new QAction(text, menu);
    entry->setObjectName(QString::fromLatin1(objectName));
    // With a null before, insertAction appends, so one function serves both the end of the menu
    // and a place inside it.
    menu->insertAction(before, entry);
    return entry;
}

QAction* addPlotMenuChoice(QMenu* menu, const QString& text, const char* objectName, bool checked, QAction* before)
{
    QAction* entry = addPlotMenuEntry(menu, text, objectName, before);
    entry->setCheckable(true);
    entry->setChecked(checked);
    return entry;
}

PlotMenu::PlotMenu(PlotSurface* surface, Hooks hooks, std::function<QPoint()> menuPlace,
                   std::function<PlotImage::Caption()> caption, QObject* parent)
    : QObject(parent),
      surface_(surface),
      hooks_(std::move(hooks)),
      menuPlace_(std::move(menuPlace)),
      caption_(std::move(caption)),
      menu_(new QMenu(surface))
{
    menu_->setObjectName(QStringLiteral("mnuPlot"));
    showMarks_ = addPlotMenuChoice(menu_, QStringLiteral("Show fs/2 and fs marks"), "mnuPlotMarks", false);
    showAnalogue_ = addPlotMenuChoice(menu_, QStringLiteral("Show analogue signal"), "mnuPlotAnalogue", false);
    showScales_ = addPlotMenuChoice(menu_, QStringLiteral("Show Scales"), "actShowScales", false);
    showContinuous_ =
        addPlotMenuChoice(menu_, QStringLiteral("Show Continuous Spectrum"), "actShowContinuousSpectrum", false);
    showContinuous_->setEnabled(false);
    menu_->addSeparator();
    // Two separators in a row show as one, since QMenu collapses them; entries inserted before
    // this one get a section of their own.
    viewsPlace_ = menu_->addSeparator();
    copyImage_ = addEntry(QStringLiteral("Copy Image"), "mnuPlotCopyImage");
    copyImage_->setShortcut(QKeySequence::Copy);
    // A widget shortcut fires only while a widget holding the action has the focus, so the action
    // must be added to the surface as well as to the menu.
    copyImage_->setShortcutContext(Qt::WidgetShortcut);
    surface_->addAction(copyImage_);
    saveImage_ = addEntry(QStringLiteral("Save Image As…"), "mnuPlotSaveImage");
    connect(copyImage_, &QAction::triggered, this, &PlotMenu::copyImage);
    connect(saveImage_, &QAction::triggered, this, &PlotMenu::saveImage);
    surface_->installEventFilter(this);
    setImage(false, mode_);
}

void PlotMenu::setImage(bool worthTaking, PlotDescription::Mode mode)
{
    copyImage_->setEnabled(worthTaking);
    saveImage_->setEnabled(worthTaking);
    mode_ = mode;
}

bool PlotMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != surface_ || event->type() != QEvent::ContextMenu) {
        return false;
    }
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    QPoint at = menuEvent->globalPos();
    // A menu opened from the keyboard has no pointer place to go by, so the callback's is used,
    // turned from surface to screen coordinates.
    if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
        at = surface_->mapToGlobal(menuPlace_());
    }
    menu_->popup(at);
    return true;
}

void PlotMenu::copyImage()
{
    if (!copyImage_->isEnabled()) {
        return;
    }
    QApplication::clipboard()->setImage(PlotImage::rasterImage(*surface_, caption_()));
}

void PlotMenu::saveImage()
{
    if (!saveImage_->isEnabled()) {
        return;
    }
    FileRequest request;
    request.kind = FileRequest::Kind::save;
    request.title = QStringLiteral("Save Image As");
    request.directory = hooks_.resultDirectory();
    request.suggestedName =
        mode_ == PlotDescription::Mode::time ? QStringLiteral("signal.png") : QStringLiteral("spectrum.png");
    request.filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)"),
                       QStringLiteral("PDF document (*.pdf)")};
    const QString chosen = hooks_.fileName(request);
    if (chosen.isEmpty()) {
        return;
    }
    // The ending is settled before the format is read from it: "plot" becomes "plot.png", so the
    // name and the content agree.
    const QString path = PlotImage::withImageExtension(chosen);
    const QByteArray bytes = PlotImage::encode(PlotImage::formatOf(path), *surface_, caption_());
    // The length is passed along because image data may hold zero bytes, which would end a plain C
    // string.
    const auto written = FileWriter::writeFile(Locale::filePath(path),
                                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written) {
        hooks_.warn(Messages::couldNotWrite(QStringLiteral("The image"), written.error()));
    }
}
