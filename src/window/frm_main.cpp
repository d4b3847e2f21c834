/*
 * Assembles the main window: controls, menus, hooks, plot state and the signal wiring, then gives
 * it size, position and focus. The constructor's order matters, as each step uses what earlier
 * ones made: the connections need the widgets in c_ and menus_, and the help needs the plot state.
 * Once wired, text flows from the boxes into the session by signals, and commands run from button
 * and menu signals.
 */
#include "window/frm_main.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>

#include "plot/plot_geometry.h"
#include "window/help_entries.h"
#include "window/plot/line_element.h"
#include "window/message_box.h"
#include "window/messages.h"
#include "window/plot/plot_state.h"
#include "window/plot/plot_surface.h"
#include "window/shared_access_keys.h"
#include "window/plot/twips.h"

// The session is built from settings_, not from the parameter, which has been moved from by then;
// this relies on settings_ being declared before session_. The documents and home folders start
// empty, so there is no fallback until setResultFolders supplies them.
frmMain::frmMain(NumberText::NumberSettings settings, QString resultDirectory, QWidget* parent)
    : QMainWindow(parent), settings_(std::move(settings)), session_(settings_),
      resultPlace_({std::move(resultDirectory), {}, {}})
{
    setWindowTitle(QStringLiteral("Karvex Fourier Analysis V0.1"));
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    c_ = buildControls(client);
    resultPlace_.showOn(client->findChild<QLabel*>(QStringLiteral("Label7")));
    menus_ = buildMenus(menuBar());
    new SharedAccessKeys(menuBar());
    // The client keeps its full size whatever the window's; a smaller window scrolls it through
    // the scroll area, which itself takes no focus.
    client->setFixedSize(pixelRect({0, 0, kControlsWidth, kClientHeight}, *this).size());
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(client);
    setCentralWidget(scroll);

    messageHook_ = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
        MessageBox::show(this, icon, title, text);
    };
    fileNameHook_ = [this](const FileRequest& request) { return askForFileName(this, request); };
    // The lambdas look up fileNameHook_ and resultPlace_ when called, so a hook or folders set
    // after construction still take effect in the plot.
    plotState_ = new PlotState(c_.picResponse, settings_,
                                 {[this](const QString& text) { warn({text}); },
                                  [this](const FileRequest& request) { return fileNameHook_(request); },
                                  [this] { return resultPlace_.directory(); }});
    plotState_->setKeptSpectrum(&keptSpectrum_);

    followBoxes();
    connect(c_.cmdAdd, &QPushButton::clicked, this, &frmMain::add);
    connect(c_.cmdTimeDomain, &QPushButton::clicked, this, &frmMain::timeDomain);
    connect(c_.cmdFrequencyDomain, &QPushButton::clicked, this, &frmMain::frequencyDomain);
    for (QAction* entry : menus_.mnuSample) {
        // The index is the entry's own property, 1 to 4, not its place in the array. It is
        // captured by value because the loop variable is gone when the entry is triggered.
        const int index = entry->property("index").toInt();
        connect(entry, &QAction::triggered, this, [this, index] { sample(index); });
    }
    connect(menus_.mnuClearEquation, &QAction::triggered, this, &frmMain::clearEquation);
    connect(menus_.mnuClearResponse, &QAction::triggered, this, &frmMain::clearResponse);
    connect(menus_.mnuAbout, &QAction::triggered, this, &frmMain::about);

    setUpSignalHistory();
    setUpValueExport();
    setUpEquationMenu();
    setUpSignalFiles();
    setUpHelp(this, c_, *plotState_);
    setUpNumberStepping();

    placeRestored();
    load();
}

void frmMain::load()
{
    const float axisY = PlotGeometry::kHorizontalAxisY;
    c_.picResponse->lineXAxis()->setLine(QLineF(0, axisY, PlotGeometry::kOuterWidth, axisY));
    // The three option buttons are one tab stop, held by the selected one.
    c_.optFunction[0]->setFocus();
}

void frmMain::followBoxes()
{
    const auto utf8 = [](const QString& text) { return text.toStdString(); };
    // The starting texts were set before any connection existed and sent no signal, so they are
    // handed over once here. Later changes arrive by textChanged, which also fires when the
    // program itself sets a text.
    session_.setEquationText(utf8(c_.txtEquation->toPlainText()));
    session_.setNoOfSampleText(utf8(c_.txtNoOfSample->text()));
    session_.setSamplingFrequencyText(utf8(c_.txtSamplingFrequency->text()));
    connect(c_.txtEquation, &QPlainTextEdit::textChanged, this,
            [this, utf8] { session_.setEquationText(utf8(c_.txtEquation->toPlainText())); });
    connect(c_.txtNoOfSample, &QLineEdit::textChanged, this,
            [this, utf8](const QString& text) { session_.setNoOfSampleText(utf8(text)); });
    connect(c_.txtSamplingFrequency, &QLineEdit::textChanged, this,
            [this, utf8](const QString& text) { session_.setSamplingFrequencyText(utf8(text)); });
}

void frmMain::placeRestored()
{
    // The menu bar takes its height from the main window, so it is added to the client's;
    // otherwise the client's bottom would be cut off by that much.
    QSize size = pixelRect({0, 0, kClientWidth, kClientHeight}, *this).size();
    size.rheight() += menuBar()->sizeHint().height();
    resize(size);
    if (const QScreen* shown = screen()) {
        QRect frame(QPoint(), size);
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}
