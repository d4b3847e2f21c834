/*
 * Builds the window's widgets and menus at fixed places and hands back pointers to those the
 * window works with. buildControls creates each control as a child of the client, which owns it,
 * through small helpers that end in place(), where twips become pixels. Labels are not returned
 * and can be reached only by object name. The client's font is set before its children exist, the
 * tab order after all of them do. buildMenus fills the given bar and marks each sample entry with
 * the number its handler reads.
 */
#include "window/frm_main_controls.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "window/plot/plot_surface.h"
#include "window/plot/twips.h"

namespace {

// MS Sans Serif is narrow; at 12 pt the usual free faces (Liberation Sans, DejaVu Sans) are too wide
// for captions such as "Frequency Domain" in their boxes, Liberation Sans Narrow is not.
QFont windowFont()
{
    // The font is asked for by exact family name; without it the narrow face is requested, and the
    // sans-serif hint guides Qt's substitution if that is absent too.
    const QString preferred = QStringLiteral("MS Sans Serif");
    const QString family =
        QFontDatabase::families().contains(preferred) ? preferred : QStringLiteral("Liberation Sans Narrow");
    QFont font(family, 12, QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The widget must already have its parent, which is dereferenced for the conversion to pixels.
// Returning the widget's own type lets callers create, place and store it in one expression.
template <class Widget>
Widget* place(Widget* widget, const char* name, const TwipsRect& rect)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(pixelRect(rect, *widget->parentWidget()));
    return widget;
}

QLabel* label(QWidget* client, const char* name, const QString& caption, const TwipsRect& rect)
{
    auto* widget = place(new QLabel(caption, client), name, rect);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget->setWordWrap(true);
    return widget;
}

QLineEdit* lineBox(QWidget* client, const char* name, const QString& text, const QString& accessibleName,
                   const TwipsRect& rect)
{
    auto* box = place(new QLineEdit(text, client), name, rect);
    box->setAccessibleName(accessibleName);
    return box;
}

QPlainTextEdit* multiLineBox(QWidget* client, const char* name, const QString& accessibleName,
                             const TwipsRect& rect)
{
    // Both scroll bars are off and lines wrap at the box's width, so longer text is reached by
    // cursor or wheel. Tab moves the focus on instead of entering a tab character, which keeps the
    // box from trapping keyboard users.
    auto* box = place(new QPlainTextEdit(client), name, rect);
    box->setAccessibleName(accessibleName);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    return box;
}

QPushButton* button(QWidget* client, const char* name, const QString& caption, const TwipsRect& rect)
{
    auto* widget = place(new QPushButton(caption, client), name, rect);
    widget->setAutoDefault(false);
    widget->setDefault(false);
    return widget;
}

}  // namespace

// Rectangles are left, top, width and height in twips. For example, Time Domain starts at 120 and
// is 1815 wide, so it ends at 1935; Frequency Domain starts at 2040, leaving a gap of 105. A
// change of one width has to be checked against its neighbour by hand, since no layout moves
// anything.
MainControls buildControls(QWidget* client)
{
    client->setFont(windowFont());
    MainControls c;
    // Created top to bottom; the focus order is set below by tab index.
    c.txtEquation = multiLineBox(client, "txtEquation", QStringLiteral("Equation"), {120, 120, 9255, 735});
    QPalette track = c.txtEquation->palette();
    track.setColor(QPalette::Base, QColor(0xc8, 0xc8, 0xc8));  // the usual scroll-bar track grey
    c.txtEquation->setPalette(track);
    c.cmdAdd = button(client, "cmdAdd", QStringLiteral("Add Harmonic Functions"), {12000, 0, 3135, 615});
    // The array position carries meaning: frmMain::add reads 0 as cosine, 1 as sine and otherwise
    // takes DC. Sharing the client as parent makes the three buttons exclusive, so checking one
    // clears the others.
    c.optFunction[0] = place(new QRadioButton(QStringLiteral("COS"), client), "optFunction0", {12000, 720, 975, 375});
    c.optFunction[1] = place(new QRadioButton(QStringLiteral("SIN"), client), "optFunction1", {13080, 720, 1095, 375});
    c.optFunction[2] = place(new QRadioButton(QStringLiteral("DC"), client), "optFunction2", {14160, 720, 855, 375});
    c.optFunction[0]->setChecked(true);
    label(client, "Label1", QStringLiteral("No of Sample:"), {8640, 1320, 1695, 375});
    // The starting texts, here 4 samples and below 100 Hz, reach the session through
    // frmMain::followBoxes, which reads the boxes once they are built.
    c.txtNoOfSample = lineBox(client, "txtNoOfSample", QStringLiteral("4"), QStringLiteral("No of Sample"),
                              {10800, 1320, 1095, 420});
    c.txtMagnitude = lineBox(client, "txtMagnitude", QStringLiteral("2"), QStringLiteral("Magnitude"),
                             {13920, 1320, 1215, 420});
    c.cmdTimeDomain = button(client, "cmdTimeDomain", QStringLiteral("Time Domain"), {120, 1440, 1815, 615});
    c.cmdFrequencyDomain =
        button(client, "cmdFrequencyDomain", QStringLiteral("Frequency Domain"), {2040, 1440, 1815, 615});
    label(client, "Label2", QStringLiteral("Magnitude"), {12000, 1440, 1935, 375});
    label(client, "Label6", QStringLiteral("Sampling Frequency (Hz)"), {8640, 1800, 2055, 615});
    c.txtSamplingFrequency = lineBox(client, "txtSamplingFrequency", QStringLiteral("100"),
                                     QStringLiteral("Sampling Frequency (Hz)"), {10800, 1920, 1095, 420});
    c.txtPeriod = lineBox(client, "txtPeriod", QStringLiteral("4"), QStringLiteral("Period (sec)"),
                          {13920, 1920, 1215, 420});
    label(client, "Label3", QStringLiteral("Period (sec)"), {12000, 2040, 1815, 375});
    label(client, "Label4", QStringLiteral("Calculation Result:"), {120, 2160, 2055, 495});
    // The window finds this label by its object name to give it the result file's path as tooltip;
    // renaming it here alone would make that lookup return null.
    QLabel* label7 = label(client, "Label7", QStringLiteral("The output data will be written to files txtDFT.txt"),
                           {2280, 2160, 5895, 375});
    // Starting from the label's own font keeps the inherited family and size and changes only the
    // slant.
    QFont italic = label7->font();
    italic.setItalic(true);
    label7->setFont(italic);
    c.txtResponse = multiLineBox(client, "txtResponse", QStringLiteral("Calculation Result"), {120, 2760, 15015, 1335});
    // A listing of 1001 values is one long line of digits; laying it out without text shaping
    // halves the time it takes, and digits and commas look the same either way.
    QFont listing = c.txtResponse->font();
    listing.setStyleStrategy(QFont::PreferNoShaping);
    c.txtResponse->setFont(listing);
    c.picResponse = place(new PlotSurface(client), "picResponse", {120, 4200, kPlotWidth, kPlotHeight});
    c.picResponse->setAccessibleName(QStringLiteral("Plot"));

    // Rising tab index; the labels between them take no focus.
    QWidget* const order[] = {c.optFunction[1], c.optFunction[0], c.txtPeriod,          c.txtMagnitude,
                              c.cmdAdd,         c.cmdTimeDomain,  c.picResponse,        c.txtEquation,
                              c.optFunction[2], c.cmdFrequencyDomain, c.txtNoOfSample, c.txtSamplingFrequency,
                              c.txtResponse};
    // Each call links one pair, so the 13 widgets take 12 calls, beginning with index 1 to have a
    // predecessor. The pairs must run from front to back, since a later call can undo the chain
    // made by an earlier one.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    return c;
}

MainMenus buildMenus(QMenuBar* bar)
{
    MainMenus m;
    bar->setFont(windowFont());
    m.munSample = bar->addMenu(QStringLiteral("&Sample"));
    // A menu opens as a window of its own and does not inherit the bar's font, so it is set again.
    m.munSample->setFont(windowFont());
    m.munSample->setObjectName(QStringLiteral("munSample"));
    for (int i = 0; i < 4; ++i) {
        QAction* entry = m.munSample->addAction(QStringLiteral("Sample%1").arg(i + 1));
        entry->setObjectName(QStringLiteral("mnuSample%1").arg(i + 1));
        // Captions, object names and this property all count from 1, while the array counts from
        // 0: entry 0 is Sample1 and carries index 1, which is what frmMain::sample receives.
        entry->setProperty("index", i + 1);
        m.mnuSample[i] = entry;
    }
    // This entry and the next both claim the access key C; frmMain attaches a SharedAccessKeys to
    // the bar after building it. These are plain actions on the bar, so a click triggers them
    // without opening a menu.
    m.mnuClearEquation = bar->addAction(QStringLiteral("&ClearEquation"));
    m.mnuClearEquation->setObjectName(QStringLiteral("mnuClearEquation"));
    m.mnuClearResponse = bar->addAction(QStringLiteral("&ClearResponse"));
    m.mnuClearResponse->setObjectName(QStringLiteral("mnuClearResponse"));
    m.mnuAbout = bar->addAction(QStringLiteral("&About"));
    m.mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    return m;
}
