// A signal kept as a file: Ctrl+S saves a terms file, Ctrl+O or a drop opens a terms file or a
// result file; opening runs no analysis and a bad file changes nothing.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>
#include <optional>
#include <ostream>

#include "support/number_settings_fixture.h"
#include "results/print_out.h"
#include "support/window_fixture.h"

namespace {

using SignalFiles = WindowTest;

// WriteOnly empties a file that is already there, so a test can write several contents to one path
// in turn. No Text flag is set, so CR LF and LF reach the disk as given. The bytes are complete
// once file is destroyed at the return, before the window is asked to open the path. A failed
// ASSERT_TRUE leaves this helper but not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A list of terms can be compared without the stored results in the state, which opening a file
// clears. inputTerm says how many entries of inputArray are in use.
Terms::TermList termsOf(const MainState& state)
{
    return Terms::termsOf(state.inputArray, state.inputTerm);
}

// A press of key with Ctrl while widget has the focus.
void pressCtrl(QWidget* widget, Qt::Key key)
{
    // The press is offered to the window's shortcuts first, as a real one is, and goes to widget
    // as an ordinary key if no shortcut takes it. That is how a test can tell a window-wide key
    // from one that a box swallows.
    widget->setFocus();
    QTest::keyClick(widget, key, Qt::ControlModifier);
}

// Files dragged from a file manager and dropped on widget; the window takes them once the drop is over.
void dropFiles(QWidget* widget, const QStringList& paths)
{
    // Both events keep a pointer to data and not a copy, so it has to live until the drop has been
    // delivered.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // The path is offered as text too. A text box that handled the drop itself would therefore
    // have something to insert, which is what the checks on the boxes' texts would catch. paths
    // must not be empty, because front() is read here.
    data.setText(urls.front().toString());
    const QPoint at = widget->rect().center();
    // The enter event comes before the drop, as in a real drag, where a widget that refuses the
    // enter is never given the drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The file is opened from the event loop after the drop handler has returned. Without this
    // call the checks after a drop would still see the old signal.
    QCoreApplication::processEvents();
}

void dropFile(QWidget* widget, const QString& path) { dropFiles(widget, {path}); }

// Sample2 with boxes of the user's own, saved, the window emptied and the file opened again: the
// same table and boxes, and a second save gives the same bytes. A name with spaces and umlauts.
TEST_F(SignalFiles, SaveThenOpenGivesTheSameTableAndBoxes)
{
    // The first pass uses the fixture's own window, the second a new one with German settings in
    // the same folder. The request list is not cleared between them, which the count at the end
    // relies on.
    for (const bool german : {false, true}) {
        if (german) openWindow(dir_.path(), fixtures::german());
        const QString decimal = german ? "," : ".";
        choose("mnuSample2");
        // A fourth term joins the three of Sample2. 0.1 has no exact binary form, so the
        // comparison of terms below also shows that the number survives being written and read.
        type("txtMagnitude", "0" + decimal + "1");
        click("cmdAdd");
        type("txtNoOfSample", "12");
        type("txtSamplingFrequency", "7" + decimal + "5");
        const Terms::TermList saved = termsOf(state());
        const QString first = dir_.filePath(QString::fromUtf8("Übung 1 (Grundlagen).terms"));
        // The answer has to be ready before the key press, because the file name is asked for
        // while the press is being handled.
        answerFileDialog(first);
        pressCtrl(control<QWidget>("txtEquation"), Qt::Key_S);
        ASSERT_TRUE(QFile::exists(first));

        // The table and both boxes are given other contents first, so an open that restored only
        // part of the signal could not pass by leaving old values standing.
        choose("mnuClearEquation");
        type("txtNoOfSample", "4");
        type("txtSamplingFrequency", "100");
        // Taken just before the open, so that an analysis started by the open would show as a
        // changed result file.
        const auto resultBefore = resultFile();
        answerFileDialog(first);
        pressCtrl(control<QWidget>("txtNoOfSample"), Qt::Key_O);

        EXPECT_TRUE(termsOf(state()) == saved);
        EXPECT_EQ(text("txtEquation"),
                  QString::fromStdString(printOut::printEquation(termsOf(state()),
                                                                 german ? fixtures::german() : fixtures::english())));
        EXPECT_EQ(text("txtNoOfSample"), "12");
        EXPECT_EQ(text("txtSamplingFrequency"), "7" + decimal + "5");
        EXPECT_EQ(resultFile(), resultBefore) << "no analysis runs";

        // The second save goes to another name, so the comparison is between two files that were
        // really written and not one file with itself.
        const QString second = dir_.filePath(QStringLiteral("again.terms"));
        answerFileDialog(second);
        pressCtrl(control<QWidget>("cmdAdd"), Qt::Key_S);
        EXPECT_EQ(fileBytes(second), fileBytes(first));
    }
    // Two passes with three requests each: save, open, save. Entries 0 and 1 are therefore the
    // first save and the first open of the English pass.
    ASSERT_EQ(fileRequests_.size(), 6u);
    EXPECT_EQ(fileRequests_[0].kind, FileRequest::Kind::save);
    EXPECT_EQ(fileRequests_[0].directory, resultDirectory_);
    EXPECT_EQ(fileRequests_[0].suggestedName, "signal.terms");
    EXPECT_EQ(fileRequests_[1].kind, FileRequest::Kind::open);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(SignalFiles, TheFileHoldsTheTermsAndTheBoxesTexts)
{
    choose("mnuSample2");
    const QString path = dir_.filePath(QStringLiteral("sample2.terms"));
    answerFileDialog(path);
    pressCtrl(control<QWidget>("txtResponse"), Qt::Key_S);
    // The equation 1 + 2COS(2πn/4) + 1SIN(2πn/8) becomes one line a term, as kind, magnitude and
    // period: dc:1:1, cos:2:4, sin:1:8. N and fs follow as the texts of their boxes, 10 and 5.
    EXPECT_EQ(fileBytes(path), "# Karvex Fourier Analysis terms file\ndc:1:1\ncos:2:4\nsin:1:8\nsamples:10\nfs:5\n");
}

// A run's result file gives back its equation, fs and N; the stored results of other terms go.
TEST_F(SignalFiles, OpeningAResultFileWrittenByTheWindowRestoresItsTable)
{
    choose("mnuSample4");
    const MainState sample = state();
    const QString kept = dir_.filePath(QStringLiteral("Sample4 result.txt"));
    // The copy is needed because the run below writes to resultPath() again, which would replace
    // the Sample4 result before it is opened.
    ASSERT_TRUE(QFile::copy(resultPath(), kept));
    choose("mnuClearEquation");
    // A different signal, 2COS(2πn/4) with N 3 and fs 1, is run so that there are stored results
    // and a listing that do not belong to the file about to be opened.
    click("cmdAdd");
    type("txtNoOfSample", "3");
    type("txtSamplingFrequency", "1");
    click("cmdTimeDomain");
    const QString listing = text("txtResponse");
    answerFileDialog(kept);
    pressCtrl(control<QWidget>("txtEquation"), Qt::Key_O);

    // The whole array is compared and not just the three terms in use, so entries left over from
    // the earlier table would fail here.
    EXPECT_TRUE(state().inputArray == sample.inputArray);
    EXPECT_EQ(state().inputTerm, 3);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/4) + 2COS(2πn/8) + 2COS(2πn/12)"));
    EXPECT_EQ(text("txtNoOfSample"), "600");
    EXPECT_EQ(text("txtSamplingFrequency"), "25");
    // The samples stored by the run of the single term do not fit the three terms now in the
    // table, so they have to be empty again.
    EXPECT_TRUE(state().sampleArray == Sequence{});
    EXPECT_EQ(text("txtResponse"), listing) << "the listing stays";
    EXPECT_TRUE(messages_.empty());
}

// Dropped on a text box, the file opens instead of its name going into the box.
TEST_F(SignalFiles, ADroppedFileOpens)
{
    const QString path = dir_.filePath(QStringLiteral("dropped.terms"));
    writeFile(path, "cos:3:2\nsamples:8\n");
    // A scroll area gets its drag and drop events through its viewport, so the events are sent
    // there and not to the text box itself.
    dropFile(control<QAbstractScrollArea>("txtEquation")->viewport(), path);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("3COS(2πn/2)"));
    EXPECT_EQ(text("txtNoOfSample"), "8");
    EXPECT_EQ(text("txtSamplingFrequency"), "100") << "a file without fs leaves the box";

    // The same path now holds a sine with a CR LF ending, and the drop lands on a single-line box.
    // The magnitude stays at 2, so neither the path nor the file's number went into it.
    writeFile(path, "sin:1:4\r\n");
    dropFile(control<QLineEdit>("txtMagnitude"), path);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1SIN(2πn/4)"));
    EXPECT_EQ(text("txtMagnitude"), "2");

    writeFile(path, "dc:2\n");
    // Dropped on the window itself and not on a control. The dc line gives no period here, and the
    // table is still read as the constant 2.
    dropFile(window_.get(), path);
    EXPECT_EQ(text("txtEquation"), "2");
    EXPECT_TRUE(messages_.empty());
}

// Ctrl+S reaches the window from every kind of control, and the menu bar's own keys still work.
TEST_F(SignalFiles, CtrlSIsWindowWide)
{
    // An empty table is refused before a file is asked for, so without this term no request would
    // be recorded below.
    click("cmdAdd");
    for (const char* name : {"txtEquation", "txtResponse", "txtPeriod", "cmdFrequencyDomain", "optFunction2",
                             "picResponse"}) {
        // An empty name stands for a dialog that was cancelled: the request is recorded and no
        // file is written.
        answerFileDialog(QString());
        pressCtrl(control<QWidget>(name), Qt::Key_S);
    }
    // One request for each of the six controls named in the loop. A control that kept the key for
    // itself would leave the count short.
    EXPECT_EQ(fileRequests_.size(), 6u);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/4)")) << "no key went into a box";
    EXPECT_TRUE(text("txtPeriod") == "4");
}

// One file that must be refused, with the reason expected in the message.
struct BadFile {
    const char* name;
    // An empty array and no array are different cases: "Empty" writes a file of zero bytes,
    // "Missing" writes nothing at all.
    std::optional<QByteArray> bytes;  // written to the file; none for the missing file
    bool directory;       // a directory stands at the path
    // Read as UTF-8, since some reasons quote π or end a shortened quotation with an ellipsis.
    const char* because;  // what the message says after the path
};

// Names the case in test output, where GoogleTest would otherwise print the bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class OpeningABadFile : public WindowTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(OpeningABadFile, SaysWhyAndChangesNothing)
{
    const BadFile& c = GetParam();
    // Sample2 and a run give the window terms, box texts and stored results, so there is something
    // of each kind that a half-finished open could damage.
    choose("mnuSample2");
    click("cmdTimeDomain");
    const MainState before = state();
    const QString equation = text("txtEquation");
    const QString path = dir_.filePath(QStringLiteral("bad file"));
    // A directory takes the place of the file. With neither a directory nor bytes, nothing is
    // created and the path stays missing.
    if (c.directory) {
        ASSERT_TRUE(QDir().mkpath(path));
    } else if (c.bytes) {
        writeFile(path, *c.bytes);
    }
    answerFileDialog(path);
    pressCtrl(control<QWidget>("txtEquation"), Qt::Key_O);

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages_[0].text, "The signal could not be read from " + path + ": " + QString::fromUtf8(c.because));
    // The full state is compared, stored results included: a refused file must not clear them the
    // way a successful open does.
    expectSameState(state(), before);
    EXPECT_EQ(text("txtEquation"), equation);
    EXPECT_EQ(text("txtNoOfSample"), "10");
    EXPECT_EQ(text("txtSamplingFrequency"), "5");
}

QByteArray manyTerms(int count)
{
    QByteArray bytes = "# many\n";
    for (int i = 0; i < count; ++i) bytes += "dc:1\n";
    return bytes;
}

// The lines in the messages count from 1 and include comment lines. "NotText" passes its length,
// 16, because the array would otherwise end at the first NUL byte. 1e999 is beyond the range of a
// double. The line of five million characters is quoted by its beginning only, so the message
// stays readable. Files that can be read but hold no term get a reason without a line number.
INSTANTIATE_TEST_SUITE_P(
    Files, OpeningABadFile,
    ::testing::Values(
        BadFile{"NotText", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false,
                "Line 1: this is not text (a NUL byte or bytes that are not UTF-8)."},
        BadFile{"LineThatDoesNotRead", "cos:2:4\nsamples:8\ntan:1:2\n", false,
                "Line 3: \"tan\" is not a kind of term (cos, sin or dc)."},
        BadFile{"TooManyTerms", manyTerms(1002), false, "Line 1003: a signal holds at most 1001 terms."},
        BadFile{"NumberOutOfRange", "cos:2:4\nsin:1e999:8\n", false,
                "Line 2: the magnitude \"1e999\" is too large or too small."},
        BadFile{"ResultFileWithABadEquation",
                "Equation : 1 + 2COS(2πn/four)\r\nsampling Frequency: 5\r\nNo of sample : 10\r\n\r\n\r\n", false,
                "Line 1: Term 2 (\"2COS(2πn/four)\"): the period is not a number."},
        BadFile{"ResultFileCutShort", "Equation : 1\r\nsampling Frequency: 5\r\nNo of", false,
                "Line 3: the line does not end in CR LF."},
        BadFile{"Missing", std::nullopt, false, "No such file or directory."},
        BadFile{"Directory", std::nullopt, true, "it is a folder, not a file."},
        BadFile{"Empty", "", false, "the file holds no terms."},
        BadFile{"ByteOrderMarkAlone", "\xEF\xBB\xBF\n", false, "the file holds no terms."},
        BadFile{"BoxesWithoutTerms", "# N and fs\nsamples:8\nfs:5\n", false, "the file holds no terms."},
        BadFile{"NAbove1001", "cos:2:4\nsamples:5000\n", false, "Line 2: No of Sample: \"5000\" is outside 0 to 1001."},
        BadFile{"FsNotANumber", "cos:2:4\nfs:abc\n", false,
                "Line 2: Sampling Frequency (Hz): \"abc\" is not a number."},
        BadFile{"ALongLine", "cos:2:4\n" + QByteArray(5'000'000, 'x') + "\n", false,
                "Line 2: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\" is not a kind of term (cos, sin or dc)."},
        BadFile{"ResultFileWithABadFs",
                "Equation : 1\r\nsampling Frequency: abc\r\nNo of sample : 10\r\n\r\n\r\n", false,
                "Line 2: Sampling Frequency (Hz): \"abc\" is not a number."},
        BadFile{"ResultFileWithNAbove1001",
                "Equation : 1\r\nsampling Frequency: 5\r\nNo of sample : 2000\r\n\r\n\r\n", false,
                "Line 3: No of Sample: \"2000\" is outside 0 to 1001."}));

// Ctrl+S writes only what opens again: boxes an analysis would refuse and an empty table are
// refused before a file is asked for, with the analysis's message; a pasted line break is dropped.
struct SaveCase {
    const char* name;
    // Whether a term is added before saving. Without one the table is empty and the save must be
    // refused.
    bool terms;
    QString noOfSample;         // set as a paste sets it
    QString samplingFrequency;
    QString message;            // empty: saved
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SavingBoxes : public WindowTest, public ::testing::WithParamInterface<SaveCase> {};

// In each of the four settings; "{d}" in a box's text stands for the decimal separator.
TEST_P(SavingBoxes, WritesOnlyWhatOpensAgain)
{
    const SaveCase& c = GetParam();
    for (const auto& [name, settings] : fixtures::fourSettings()) {
        // Each setting gets a new window, and both lists are cleared so that the counts below
        // belong to this pass alone.
        openWindow(dir_.path(), settings);
        messages_.clear();
        fileRequests_.clear();
        const QString d = QString::fromStdString(settings.decimalSeparator);
        if (c.terms) click("cmdAdd");
        control<QLineEdit>("txtNoOfSample")->setText(c.noOfSample);
        // replace() works in place, so it is given a copy; the case itself is const and is used
        // again with the next separator.
        control<QLineEdit>("txtSamplingFrequency")->setText(QString(c.samplingFrequency).replace("{d}", d));
        // The setting's name is part of the file name, so a file from an earlier pass cannot be
        // mistaken for one saved in this pass.
        const QString path = dir_.filePath(QStringLiteral("saved %1.terms").arg(QLatin1String(name)));
        answerFileDialog(path);
        pressCtrl(control<QWidget>("txtEquation"), Qt::Key_S);
        if (!c.message.isEmpty()) {
            ASSERT_EQ(messages_.size(), 1u) << name;
            EXPECT_EQ(messages_[0].text, c.message) << name;
            EXPECT_TRUE(fileRequests_.empty()) << name << ": no file is asked for";
            EXPECT_FALSE(QFile::exists(path)) << name;
            // A refused save never asks for a file, so the answer is still waiting. If it stayed,
            // it would be left over for a request in a later pass.
            fileAnswers_.clear();
            continue;
        }
        EXPECT_TRUE(messages_.empty()) << name;
        // The pasted texts "10\n" and " 2.5\r\n" are written as 10 and 2.5: the space in front and
        // the line breaks at the end are gone. fs keeps the decimal separator of the window that
        // saved it.
        EXPECT_EQ(QString::fromUtf8(fileBytes(path)),
                  "# Karvex Fourier Analysis terms file\ncos:2:4\nsamples:10\nfs:2" + d + "5\n")
            << name;
        choose("mnuClearEquation");
        answerFileDialog(path);
        pressCtrl(control<QWidget>("txtEquation"), Qt::Key_O);
        EXPECT_TRUE(messages_.empty()) << name;
        EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/4)")) << name;
        EXPECT_EQ(text("txtNoOfSample"), "10") << name;
        EXPECT_EQ(text("txtSamplingFrequency"), "2" + d + "5") << name;
    }
}

// A line break at the end of a box is dropped, but one between digits is not: "1\n0" must not turn
// into 10, and the message shows the break as ↵. With two bad boxes both reasons come in one
// message, N first, parted by an empty line.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SavingBoxes,
    ::testing::Values(
        SaveCase{"PastedLineBreaks", true, "10\n", " 2{d}5\r\n", {}},
        SaveCase{"NNotANumber", true, "abc", "5", "No of Sample: \"abc\" is not a number."},
        SaveCase{"NAbove1001", true, "5000", "5", "No of Sample: \"5000\" is outside 0 to 1001."},
        SaveCase{"LineBreakInsideFs", true, "10", "1\n0",
                 QString::fromUtf8("Sampling Frequency (Hz): \"1↵0\" is not a number.")},
        SaveCase{"BothBoxes", true, "ten", "x",
                 "No of Sample: \"ten\" is not a number.\n\nSampling Frequency (Hz): \"x\" is not a number."},
        SaveCase{"NoTerms", false, "10", "5", "The signal has no terms to save; add a term first."}));

// A file written under the other decimal mark opens in that form, its boxes in the window's own, and
// the window says so; in each of the four settings.
TEST_F(SignalFiles, AFileInTheOtherDecimalFormOpensAndSaysSo)
{
    for (const auto& [name, settings] : fixtures::fourSettings()) {
        openWindow(dir_.path(), settings);
        // The file is written with the mark the window does not use: a comma desktop gets 2.5 and
        // 7.5, a point desktop gets 2,5 and 7,5.
        const bool comma = settings.decimalSeparator == ",";
        const QByteArray foreign = comma ? "cos:2.5:4\nsamples:10\nfs:7.5\n" : "cos:2,5:4\nsamples:10\nfs:7,5\n";
        const QString path = dir_.filePath(QStringLiteral("foreign.terms"));
        writeFile(path, foreign);
        answerFileDialog(path);
        pressCtrl(control<QWidget>("txtEquation"), Qt::Key_O);
        EXPECT_TRUE(termsOf(state()) == (Terms::TermList{{2.5, kCos, 4}})) << name;
        // The box holds the number in the window's own form, so fs:7.5 from the file reads 7,5 on
        // a comma desktop.
        EXPECT_EQ(text("txtSamplingFrequency"), comma ? "7,5" : "7.5") << name;
        EXPECT_EQ(text("txtNoOfSample"), "10") << name;
        ASSERT_EQ(messages_.size(), 1u) << name;
        EXPECT_EQ(messages_[0].icon, QMessageBox::Information);
        EXPECT_EQ(messages_[0].text, "The signal in " + path + " was " +
                                         (comma ? "read with decimal point" : "read with decimal comma") +
                                         ": its numbers are not written in this desktop's regional settings.")
            << name;
        // Cleared so that the next check sees only what the run itself reports.
        messages_.clear();
        click("cmdFrequencyDomain");
        EXPECT_TRUE(messages_.empty()) << name << ": the boxes run as they stand";

        // A file in the window's own form keeps the boxes' texts as written, without a word.
        const QString own = QString::fromStdString("1" + settings.groupSeparator + "000" + settings.decimalSeparator + "50");
        // With a comma for groups and a point for decimals the text is 1,000.50. It has to reach
        // the box unchanged, with its group separator and last zero, and not be rewritten as
        // 1000.5.
        writeFile(path, ("cos:2:4\nfs:" + own + "\n").toUtf8());
        answerFileDialog(path);
        pressCtrl(control<QWidget>("txtEquation"), Qt::Key_O);
        EXPECT_EQ(text("txtSamplingFrequency"), own) << name;
        EXPECT_TRUE(messages_.empty()) << name;
    }
}

// A result file of a German desktop opened on an English one: the table, fs in English, a note.
TEST_F(SignalFiles, AResultFileOfTheOtherDecimalFormOpens)
{
    openWindow(dir_.path(), fixtures::german());
    choose("mnuSample2");
    type("txtMagnitude", "0,5");
    click("cmdAdd");
    type("txtSamplingFrequency", "2,5");
    // This run writes the result file with the fourth term and the fs of 2,5; the file from
    // choosing Sample2 has neither.
    click("cmdTimeDomain");
    const QString kept = dir_.filePath(QStringLiteral("german result.txt"));
    ASSERT_TRUE(QFile::copy(resultPath(), kept));

    // Opens the window again without the German settings, so the file's commas are now the foreign
    // form.
    openWindow(dir_.path());
    answerFileDialog(kept);
    pressCtrl(control<QWidget>("txtEquation"), Qt::Key_O);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + 2COS(2πn/4) + 1SIN(2πn/8) + 0.5COS(2πn/4)"));
    EXPECT_EQ(text("txtSamplingFrequency"), "2.5");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains("read with decimal comma")) << messages_[0].text.toStdString();
}

// Result files as students hand them in open as --check reads them, by Ctrl+O and by a drop, and
// one message says what was noted; the table and the boxes are those of a clean file.
struct HandedInCase {
    const char* name;
    // Turns the bytes of a clean result file into the file as handed in.
    QByteArray (*change)(QByteArray);
    // The middle part of the message, between "with " and the full stop.
    const char* noted;
};

void PrintTo(const HandedInCase& c, std::ostream* out) { *out << c.name; }

class OpeningAHandedInFile : public WindowTest, public ::testing::WithParamInterface<HandedInCase> {};

TEST_P(OpeningAHandedInFile, OpensAndSaysWhatWasNoted)
{
    const HandedInCase& c = GetParam();
    choose("mnuSample4");
    // Choosing the sample has already run it, so the file exists and can be read here. These bytes
    // are the clean version that each change starts from.
    const QByteArray clean = *resultFile();
    const Terms::TermList terms = termsOf(state());
    const QString path = dir_.filePath(QStringLiteral("handed in.txt"));
    writeFile(path, c.change(clean));
    // The same file is opened twice, first by key and then by a drop. The table, the boxes and the
    // messages are reset each time, so the second way cannot pass on what the first one left.
    for (const bool dropped : {false, true}) {
        choose("mnuClearEquation");
        type("txtNoOfSample", "3");
        type("txtSamplingFrequency", "1");
        messages_.clear();
        if (dropped) {
            dropFile(control<QLineEdit>("txtMagnitude"), path);
        } else {
            answerFileDialog(path);
            pressCtrl(control<QWidget>("txtEquation"), Qt::Key_O);
        }
        EXPECT_TRUE(termsOf(state()) == terms) << dropped;
        EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/4) + 2COS(2πn/8) + 2COS(2πn/12)"));
        EXPECT_EQ(text("txtNoOfSample"), "600");
        EXPECT_EQ(text("txtSamplingFrequency"), "25");
        ASSERT_EQ(messages_.size(), 1u) << dropped;
        EXPECT_EQ(messages_[0].icon, QMessageBox::Information);
        EXPECT_EQ(messages_[0].text,
                  "The signal in " + path + " was read from a result file with " + QString::fromUtf8(c.noted) + ".");
    }
}

QByteArray lfEndings(QByteArray bytes) { return bytes.replace("\r\n", "\n"); }
QByteArray byteOrderMark(QByteArray bytes) { return "\xEF\xBB\xBF" + bytes; }
// Takes off the last CR LF, two bytes, and leaves the line endings before it alone.
QByteArray noFinalLineEnd(QByteArray bytes) { return bytes.chopped(2); }
// The endings are changed first, so the last one is a single LF and one byte is taken off where
// noFinalLineEnd takes two.
QByteArray allThree(QByteArray bytes) { return byteOrderMark(lfEndings(bytes)).chopped(1); }

// With several remarks the message lists them in a fixed order: byte order mark, line endings,
// final line end. The last argument uses the case names as test names, so they have to be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, OpeningAHandedInFile,
    ::testing::Values(HandedInCase{"LfEndings", lfEndings, "LF line endings"},
                      HandedInCase{"ByteOrderMark", byteOrderMark, "byte order mark"},
                      HandedInCase{"NoFinalLineEnd", noFinalLineEnd, "missing final line end"},
                      HandedInCase{"AllThree", allThree, "byte order mark, LF line endings, missing final line end"}),
    [](const ::testing::TestParamInfo<HandedInCase>& info) { return std::string(info.param.name); });

// A result file as handed in from a desktop of the other decimal mark: one message for both.
TEST_F(SignalFiles, AHandedInFileOfTheOtherFormSaysBothInOneMessage)
{
    openWindow(dir_.path(), fixtures::german());
    choose("mnuSample2");
    type("txtSamplingFrequency", "2,5");
    click("cmdTimeDomain");
    const QString kept = dir_.filePath(QStringLiteral("german lf.txt"));
    // The German result is changed only in its line endings, so the file differs from an English
    // window's own in two ways at once.
    writeFile(kept, lfEndings(*resultFile()));

    openWindow(dir_.path());
    answerFileDialog(kept);
    pressCtrl(control<QWidget>("txtEquation"), Qt::Key_O);
    EXPECT_EQ(text("txtSamplingFrequency"), "2.5");
    ASSERT_EQ(messages_.size(), 1u);
    // The remark on the file's form comes first and the one on its numbers second. Two separate
    // messages would already fail the count above.
    EXPECT_EQ(messages_[0].text, "The signal in " + kept +
                                     " was read from a result file with LF line endings, read with decimal comma: "
                                     "its numbers are not written in this desktop's regional settings.");
}

// Several files dropped at once: none opens, and the window says why.
TEST_F(SignalFiles, ADropOfSeveralFilesOpensNone)
{
    choose("mnuSample2");
    const MainState before = state();
    const QString a = dir_.filePath(QStringLiteral("a.terms"));
    const QString b = dir_.filePath(QStringLiteral("b.terms"));
    writeFile(a, "dc:1\n");
    writeFile(b, "dc:2\n");
    // dropFiles expects the drop to be accepted even with two files. The window has to take it and
    // refuse afterwards, otherwise the box below could insert the paths as text.
    dropFiles(control<QLineEdit>("txtMagnitude"), {a, b});

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "One file is opened at a time; none of the dropped files was opened.");
    expectSameState(state(), before);
    EXPECT_EQ(text("txtMagnitude"), "2") << "no name went into the box";
}

TEST_F(SignalFiles, AFailedSaveSaysWhyAndLeavesWhatWasThere)
{
    choose("mnuSample1");
    const QString taken = dir_.filePath(QStringLiteral("taken.terms"));
    // A folder that is not empty stands where the file should go, so it can be neither opened for
    // writing nor replaced by a file.
    ASSERT_TRUE(QDir().mkpath(taken + QStringLiteral("/inside")));
    answerFileDialog(taken);
    pressCtrl(control<QWidget>("txtEquation"), Qt::Key_S);

    ASSERT_EQ(messages_.size(), 1u);
    // Only the beginning is compared, since the reason after the colon comes from the system and
    // can differ.
    EXPECT_TRUE(messages_[0].text.startsWith("The signal could not be written to " + taken + ": "))
        << messages_[0].text.toStdString();
    EXPECT_TRUE(QDir(taken + QStringLiteral("/inside")).exists());
    // Hidden entries are listed too, so a temporary file left behind by the failed save would show
    // up. The other entry is the result file that Sample1 wrote.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{" txtDFT.txt", "taken.terms"}));
}

}  // namespace
