/*
 * Lets the user read the plot's bars with the pointer and the keyboard, and supplies the overlays,
 * the context menu and the image export. plotDrawn replaces the description in plot_ and rebuilds
 * what depends on it; forget drops it again. Events arrive through a filter on the surface and
 * change hover_ or cursor_, whose bars are then repainted. The overlay painter builds a fresh
 * scene from this state at each paint, so a change needs only an update of the surface to show.
 * hover_ and cursor_ must not outlive plot_, since barLine reads it unchecked.
 */
#include "window/plot/plot_reader.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>
#include <filesystem>

#include "files/file_writer.h"
#include "locale/file_path.h"
#include "window/files/file_messages.h"
#include "window/plot/plot_image.h"
#include "window/plot/plot_surface.h"
#include "window/plot/spectrum_viewer.h"
#include "window/plot/twips.h"

namespace {

constexpr int kReachPixels = 3;   // the pointer finds a bar at least this close
constexpr int kTimePageBars = 10;
constexpr int kMarkGapPixels = 6;  // marks closer than this are thinned

}  // namespace

PlotReader::PlotReader(PlotSurface* surface, NumberText::NumberSettings settings, Hooks hooks)
    : QObject(surface),
      surface_(surface),
      settings_(std::move(settings)),
      hooks_(std::move(hooks)),
      menu_(new QMenu(surface))
{
    menu_->setObjectName(QStringLiteral("mnuPlot"));
    showMarks_ = menu_->addAction(QStringLiteral("Show fs/2 and fs marks"));
    showMarks_->setObjectName(QStringLiteral("mnuPlotMarks"));
    showMarks_->setCheckable(true);
    showAnalogue_ = menu_->addAction(QStringLiteral("Show analogue signal"));
    showAnalogue_->setObjectName(QStringLiteral("mnuPlotAnalogue"));
    showAnalogue_->setCheckable(true);
    menu_->addSeparator();
    views_ = new SpectrumViewer(menu_, surface_, settings_, this);
    menu_->addSeparator();
    copyImage_ = menu_->addAction(QStringLiteral("Copy Image"));
    copyImage_->setObjectName(QStringLiteral("mnuPlotCopyImage"));
    copyImage_->setShortcut(QKeySequence::Copy);
    copyImage_->setShortcutContext(Qt::WidgetShortcut);
    surface_->addAction(copyImage_);
    saveImage_ = menu_->addAction(QStringLiteral("Save Image As…"));
    saveImage_->setObjectName(QStringLiteral("mnuPlotSaveImage"));

    connect(showMarks_, &QAction::toggled, this, [this] {
        refreshMarks();
        surface_->update();
    });
    connect(showAnalogue_, &QAction::toggled, this, [this] {
        refreshAnalogue();
        surface_->update();
    });
    connect(views_, &SpectrumViewer::changed, this, &PlotReader::refreshView);
    connect(copyImage_, &QAction::triggered, this, &PlotReader::copyImage);
    connect(saveImage_, &QAction::triggered, this, &PlotReader::saveImage);

    // Without tracking, move events come only while a button is held, and hovering would find no
    // bar.
    surface_->setMouseTracking(true);
    surface_->installEventFilter(this);
    surface_->setOverlayPainter([this](QPainter& painter) {
        PlotPainting::paintOverlays(painter, scene(true), surface_->contentsRect().size(), surface_->font(),
                                    surface_->logicalDpiX(), surface_->logicalDpiY(), surface_->devicePixelRatioF(),
                                    &analogueLayer_);
    });
    refreshActions();
}

void PlotReader::plotDrawn(PlotDescription::Mode mode, const MainState& state, std::int16_t count)
{
    // The old hover and cursor go first, as they may lie outside the new plot's bars.
    forget();
    const Sequence& values = mode == PlotDescription::Mode::time ? state.sampleArray : state.dftArray;
    plot_ = PlotDescription::describe(mode, values, count, state.noOfSample, state.samplingFrequency, settings_,
                                      surface_->innerWidth(), surface_->innerHeight());
    lastMode_ = mode;
    // Kept because the curve may be asked for later, when the choice is switched on; they must be
    // set before refreshAnalogue reads them.
    terms_ = state.inputArray;
    termCount_ = state.inputTerm;
    refreshMarks();
    refreshAnalogue();
    views_->refresh(plot_ ? &*plot_ : nullptr);
    refreshActions();
    surface_->update();
}

void PlotReader::setKeptSpectrum(Analysis::KeptSpectrum* spectrum)
{
    views_->setSpectrum(spectrum);
    refreshView();
}

void PlotReader::refreshView()
{
    views_->refresh(plot_ ? &*plot_ : nullptr);
    // The cursor's readout includes what the views add, so a change of view puts the accessible
    // text out of date.
    if (cursor_) {
        surface_->setAccessibleDescription(QString::fromStdString(readoutText(*cursor_)));
    }
    surface_->update();
}

std::string PlotReader::readoutText(int bar) const
{
    return PlotDescription::readout(*plot_, bar, settings_) + views_->readoutAddition(*plot_, bar);
}

void PlotReader::forget()
{
    const bool shown = plot_ || hover_ || cursor_;
    plot_.reset();
    hover_.reset();
    cursor_.reset();
    marks_.clear();
    analogue_.reset();
    analogueLayer_ = QPixmap();
    views_->refresh(nullptr);
    surface_->setAccessibleDescription(QString());
    QToolTip::hideText();
    refreshActions();
    if (shown) {
        surface_->update();
    }
}

PlotOverlayScene PlotReader::scene(bool withHighlights) const
{
    PlotOverlayScene scene;
    if (!plot_) {
        return scene;
    }
    if (showMarks_->isChecked()) {
        scene.marks = marks_;
    }
    if (showAnalogue_->isChecked() && analogue_) {
        scene.analogue = *analogue_;
    }
    views_->addTo(scene);
    if (withHighlights) {
        if (hover_) scene.highlights.push_back(barLine(*hover_));
        // The cursor shows only on the focused plot, and not a second time when the pointer is on
        // the same bar.
        if (cursor_ && cursor_ != hover_ && surface_->hasFocus()) scene.highlights.push_back(barLine(*cursor_));
        // A bar whose value has no length draws no highlight.
        std::erase_if(scene.highlights, [](const PlotSurface::Line& line) { return !std::isfinite(line.y2); });
    }
    return scene;
}

bool PlotReader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != surface_) {
        return false;
    }
    // Events are watched and passed on, except a key that the cursor answers to and the menu
    // request, which end here.
    switch (event->type()) {
    case QEvent::MouseMove:
        hoverAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    case QEvent::Leave:
        setHover(std::nullopt);
        QToolTip::hideText();
        return false;
    case QEvent::KeyPress:
        return moveCursor(static_cast<QKeyEvent*>(event)->key());
    case QEvent::FocusOut:
        // The cursor's highlight depends on the focus, so its bar must be repainted when that
        // goes.
        if (cursor_) surface_->update(barRect(*cursor_));
        return false;
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QPoint at = menuEvent->globalPos();
        if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
            at = surface_->mapToGlobal(cursor_ ? barRect(*cursor_).center() : surface_->rect().center());
        }
        showMenu(at);
        return true;
    }
    default:
        return false;
    }
}

void PlotReader::hoverAt(const QPoint& position)
{
    if (!plot_) {
        return;
    }
    const QPoint inner = position - surface_->contentsRect().topLeft();
    const double pixel = pixelsToTwips(1.0, surface_->logicalDpiX());
    std::optional<int> bar;
    if (surface_->contentsRect().contains(position)) {
        // Bars are placed in twips, so both pointer and reach are converted: at 96 dpi a pixel is
        // 15 twips and the reach 45. Outside the contents bar stays empty, which clears the hover.
        bar = PlotDescription::barAt(*plot_, pixelsToTwips(inner.x(), surface_->logicalDpiX()), kReachPixels * pixel);
    }
    // Moves within one bar end here, which spares a repaint and a new tip for each.
    if (bar == hover_) {
        return;
    }
    setHover(bar);
    if (bar) {
        showTip(*bar);
    } else {
        QToolTip::hideText();
    }
}

void PlotReader::setHover(std::optional<int> bar)
{
    if (hover_) surface_->update(barRect(*hover_));
    hover_ = bar;
    if (hover_) surface_->update(barRect(*hover_));
}

bool PlotReader::moveCursor(int key)
{
    if (!plot_ || plot_->barCount == 0) {
        return false;
    }
    // A page is half the samples in a spectrum, 32 bars for 64 samples, and at least 1, because
    // one sample would halve to 0 and the key would not move.
    const int page = plot_->mode == PlotDescription::Mode::frequency ? std::max(1, plot_->noOfSample / 2) : kTimePageBars;
    const int first = plot_->firstBar;
    const int last = plot_->lastBar();
    int bar = cursor_.value_or(first);
    // Without a cursor, an arrow or page key only puts it on the first bar; End still goes to the
    // last.
    const bool fresh = !cursor_;
    switch (key) {
    case Qt::Key_Left: bar = fresh ? first : bar - 1; break;
    case Qt::Key_Right: bar = fresh ? first : bar + 1; break;
    case Qt::Key_Home: bar = first; break;
    case Qt::Key_End: bar = last; break;
    case Qt::Key_PageUp: bar = fresh ? first : bar - page; break;
    case Qt::Key_PageDown: bar = fresh ? first : bar + page; break;
    default: return false;
    }
    // Clamped, not wrapped: with the first bar 0, Page Up from bar 3 in a time plot asks for -7
    // and lands on 0.
    setCursor(std::clamp(bar, first, last));
    return true;
}

void PlotReader::setCursor(std::optional<int> bar)
{
    if (cursor_) surface_->update(barRect(*cursor_));
    cursor_ = bar;
    if (!cursor_) {
        surface_->setAccessibleDescription(QString());
        return;
    }
    surface_->update(barRect(*cursor_));
    surface_->setAccessibleDescription(QString::fromStdString(readoutText(*cursor_)));
    showTip(*cursor_);
}

void PlotReader::showTip(int bar)
{
    const QRect rect = barRect(bar);
    const QPoint at = surface_->mapToGlobal(QPoint(rect.right() + 4, rect.top()));
    QToolTip::showText(at, QString::fromStdString(readoutText(bar)), surface_);
}

// Twips count downwards from the top, so the height is subtracted from the middle line: a half of
// 2000 and a height of 500 give a top of 1500. The views are handed this top, and what they return
// is drawn. The values are indexed by the bar's number itself, not by its distance from firstBar.
PlotSurface::Line PlotReader::barLine(int bar) const
{
    const Draw::BarLayout& layout = plot_->layout;
    const auto x = static_cast<float>(layout.barX(bar));
    const double value = plot_->values[static_cast<std::size_t>(bar)];
    const double top = views_->barTop(bar, layout.half() - layout.barHeight(value));
    return {x, static_cast<float>(layout.half()), x, static_cast<float>(top), PlotGeometry::kPenWidth};
}

QRect PlotReader::barRect(int bar) const
{
    const PlotSurface::Line line = barLine(bar);
    // An empty rectangle makes the update calls do nothing, which fits a bar that is not drawn.
    if (!std::isfinite(line.y2)) {
        return {};
    }
    const double dpiX = surface_->logicalDpiX();
    const double dpiY = surface_->logicalDpiY();
    const QPointF a(twipsToPixels(line.x1, dpiX), twipsToPixels(line.y1, dpiY));
    const QPointF b(twipsToPixels(line.x2, dpiX), twipsToPixels(line.y2, dpiY));
    const int margin = PlotGeometry::kPenWidth + 2;
    const QRect inside = surface_->contentsRect();
    // Normalized because a top above the base would give a negative height; moved by the contents'
    // corner because update takes surface coordinates, while the bar counts from the inner corner.
    return QRectF(a, b).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin).translated(
               inside.topLeft()) & inside;
}

void PlotReader::refreshMarks()
{
    marks_.clear();
    if (!plot_ || !showMarks_->isChecked()) {
        return;
    }
    const double dpiX = surface_->logicalDpiX();
    // Thinning is done in twips, so the gap is converted first: 6 pixels at 96 dpi are 90 twips.
    for (const PlotOverlays::Mark& mark : PlotOverlays::aliasingMarks(*plot_, pixelsToTwips(kMarkGapPixels, dpiX))) {
        marks_.push_back({twipsToPixels(mark.x, dpiX), QString::fromStdString(mark.caption)});
    }
}

void PlotReader::refreshAnalogue()
{
    // Worked out at most once for a plot: switching the choice off keeps the curve, and forget
    // drops it.
    if (!plot_ || !showAnalogue_->isChecked() || analogue_) {
        return;
    }
    const double dpiX = surface_->logicalDpiX();
    const double dpiY = surface_->logicalDpiY();
    const std::vector<PlotOverlays::Polyline> curve =
        PlotOverlays::analogueSignal(*plot_, terms_, termCount_, pixelsToTwips(1.0, dpiX), &curveCache_);
    std::vector<QPolygonF> runs;
    runs.reserve(curve.size());
    for (const auto& run : curve) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(run.size()));
        for (const PlotOverlays::Point& p : run) {
            polygon << QPointF(twipsToPixels(p.x, dpiX), twipsToPixels(p.y, dpiY));
        }
        runs.push_back(std::move(polygon));
    }
    analogue_ = std::move(runs);
    // Painted once here, so that a repaint of the plot only copies it.
    const qreal ratio = surface_->devicePixelRatioF();
    // Sized in device pixels and then told the ratio: contents of 400 by 200 at a ratio of 2 give
    // 800 by 400, and the painter still works in logical pixels. Both must be done before the
    // painter is opened.
    analogueLayer_ = QPixmap(surface_->contentsRect().size() * ratio);
    analogueLayer_.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, and the layer must let the bars beneath show through.
    analogueLayer_.fill(Qt::transparent);
    QPainter painter(&analogueLayer_);
    painter.setRenderHint(QPainter::Antialiasing);
    PlotPainting::paintAnalogue(painter, *analogue_, true);
}

void PlotReader::refreshActions()
{
    // A plot that shows nothing has no image worth taking.
    const bool drawn = !surface_->lines().empty() && plot_ && plot_->barCount > 0;
    copyImage_->setEnabled(drawn);
    saveImage_->setEnabled(drawn);
}

void PlotReader::showMenu(const QPoint& globalPosition)
{
    refreshActions();
    menu_->popup(globalPosition);
}

void PlotReader::copyImage()
{
    if (!copyImage_->isEnabled()) {
        return;
    }
    // scene(false) leaves out the highlights of hover and cursor, which belong to the screen and
    // not to a picture.
    QApplication::clipboard()->setImage(PlotImage::rasterImage(*surface_, scene(false)));
}

void PlotReader::saveImage()
{
    if (!saveImage_->isEnabled()) {
        return;
    }
    FileRequest request;
    request.kind = FileRequest::Kind::save;
    request.title = QStringLiteral("Save Image As");
    request.directory = hooks_.resultDirectory();
    request.suggestedName =
        lastMode_ == PlotDescription::Mode::time ? QStringLiteral("signal.png") : QStringLiteral("spectrum.png");
    request.filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)"),
                       QStringLiteral("PDF document (*.pdf)")};
    const QString chosen = hooks_.fileName(request);
    // An empty name means no file was chosen, and nothing is written or reported.
    if (chosen.isEmpty()) {
        return;
    }
    const QString path = PlotImage::withImageExtension(chosen);
    const QByteArray bytes = PlotImage::encode(PlotImage::formatOf(path), *surface_, scene(false));
    const auto written = FileWriter::writeFile(Locale::filePath(path),
                                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written) {
        hooks_.warn(Messages::couldNotWrite(QStringLiteral("The image"), written.error()));
    }
}
