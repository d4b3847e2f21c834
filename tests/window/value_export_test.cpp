// The listing's context menu: its values copied as a table or saved as CSV.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <charconv>

#include "support/number_settings_fixture.h"
#include "support/window_fixture.h"

namespace {

// Checks the values that the listing's context menu exports, by running an analysis and then
// choosing one of its two entries. A save is answered by a file name laid down before the menu is
// used, after which the test reads the file, the recorded dialog requests and the messages; a copy
// is read from the clipboard as tab-separated text and as CSV. Two helpers parse a table back into
// numbers and compare it with the window's state, so long spectra need no expected text. The
// remaining tests cover when the entries are enabled and what a failed or cancelled save leaves
// behind.
const QString kCopy = QStringLiteral("Copy Values");
const QString kSave = QString::fromUtf8("Save Values As\u2026");

// "0,0.2,4" and the like: rows of the given number of cells, the first three read back as doubles
// with the given decimal mark.
std::vector<std::array<double, 3>> cellsOf(const QByteArray& table, char separator, char decimalMark,
                                           qsizetype columns = 3)
{
    std::vector<std::array<double, 3>> rows;
    // Text that ends in a line break splits into one piece more than it has lines, the last one
    // empty. That piece and the header are taken off so that only rows of values are counted.
    QList<QByteArray> lines = table.split('\n');
    EXPECT_TRUE(lines.takeLast().isEmpty()) << "the last line ends in CR LF";
    lines.removeFirst();  // the header row
    for (QByteArray line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
        const QList<QByteArray> cells = line.split(separator);
        EXPECT_EQ(cells.size(), columns) << line.toStdString();
        // Starts at zero, so a line with too few cells still yields a defined row; the wrong count
        // has been reported just above.
        std::array<double, 3> row{};
        for (int i = 0; i < 3 && i < cells.size(); ++i) {
            std::string text = cells[i].toStdString();
            // from_chars reads only a point as decimal mark, whatever the locale. A grouping mark
            // is not removed and so is caught: "1.234,5" becomes "1.234.5", of which only 1.234 is
            // read, and the check that the whole cell was used fails.
            std::replace(text.begin(), text.end(), decimalMark, '.');
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row[i]);
            EXPECT_TRUE(ec == std::errc{} && end == text.data() + text.size()) << text;
        }
        rows.push_back(row);
    }
    return rows;
}

// The table's rows against the state: index, axis value, and the sequence the listing shows.
void expectRowsOf(const std::vector<std::array<double, 3>>& rows, const Sequence& values, int n, double axisStep)
{
    // Asserted, not expected: the loop below indexes rows up to n and must not run on a shorter
    // table.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(rows[i][0], i);
        // The axis value may differ from this product in its last bits, depending on how it was
        // computed, so a few units of rounding are allowed. Index and value must match exactly,
        // which holds only if the text keeps every digit needed to read the number back.
        EXPECT_DOUBLE_EQ(rows[i][1], i * axisStep) << "row " << i;
        EXPECT_EQ(rows[i][2], values[i]) << "row " << i;
    }
}

using ValueExport = WindowTest;

TEST_F(ValueExport, SavesTheSamplesOfSample1AsCsv)
{
    choose("mnuSample1");
    click("cmdTimeDomain");
    // The name has spaces and a letter outside ASCII, so the path must survive the conversion to
    // the file system's encoding.
    const QString path = QDir(dir_.path()).filePath(QString::fromUtf8("Messwerte März 2024.csv"));
    answerFileDialog(path);
    chooseFromContextMenu("txtResponse", kSave);

    ASSERT_EQ(fileRequests_.size(), 1u);
    EXPECT_EQ(fileRequests_[0].kind, FileRequest::Kind::save);
    EXPECT_EQ(fileRequests_[0].directory, resultDirectory_);
    EXPECT_EQ(fileRequests_[0].suggestedName, "signal.csv");
    EXPECT_EQ(fileRequests_[0].filters, QStringList{"CSV (*.csv)"});
    QByteArray expected = "n,t (s),x[n]\r\n";
    for (int n = 0; n < 20; ++n) {
        // t = n / 5 s, written as the shortest text that reads back to it.
        const QByteArray t = n % 5 == 0 ? QByteArray::number(n / 5) : QByteArray::number(n / 5.0, 'g', 3);
        expected += QByteArray::number(n) + "," + t + ",4\r\n";
    }
    EXPECT_EQ(fileBytes(path), expected);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ValueExport, SavesTheSpectrumOfSample4AsCsvThatReadsBackToTheState)
{
    choose("mnuSample4");
    click("cmdFrequencyDomain");
    const QString path = dir_.filePath(QStringLiteral("spectrum.csv"));
    answerFileDialog(path);
    chooseFromContextMenu("txtResponse", kSave);

    ASSERT_EQ(fileRequests_.size(), 1u);
    EXPECT_EQ(fileRequests_[0].suggestedName, "spectrum.csv");
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("k,f (Hz),F[k],Re,Im,phase (deg),dB\r\n"));
    // Bins lie fs/N = 25/600 Hz apart, so row 24 stands at 1 Hz. All seven columns are counted,
    // but only the first three are compared with the state.
    expectRowsOf(cellsOf(bytes, ',', '.', 7), state().dftArray, 600, 25.0 / 600);
    EXPECT_TRUE(messages_.empty());
}

// German settings: a decimal comma and no digit grouping in the clipboard's text; the CSV as it
// would be saved, under "text/csv".
TEST_F(ValueExport, CopiesTabTextInTheRegionalSettingsAndTheCsvBytes)
{
    // The window is opened anew with these settings before anything is typed, since the magnitude
    // below is entered with a decimal comma.
    openWindow(dir_.path(), fixtures::german());
    type("txtMagnitude", "1234,5");
    click("optFunction2");
    click("cmdAdd");
    click("cmdTimeDomain");
    chooseFromContextMenu("txtResponse", kCopy);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Number of samples and sampling frequency are left as they are at start, which gives four
    // rows 0.01 s apart.
    EXPECT_EQ(data->text(), "n\tt (s)\tx[n]\r\n0\t0\t1234,5\r\n1\t0,01\t1234,5\r\n2\t0,02\t1234,5\r\n"
                            "3\t0,03\t1234,5\r\n");
    // The CSV keeps the decimal point under German settings; a decimal comma would split 1234.5
    // into two cells.
    EXPECT_EQ(data->data(QStringLiteral("text/csv")),
              "n,t (s),x[n]\r\n0,0,1234.5\r\n1,0.01,1234.5\r\n2,0.02,1234.5\r\n3,0.03,1234.5\r\n");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ValueExport, CopiesTheSpectrumOfSample4InGermanSettingsAsItsValues)
{
    openWindow(dir_.path(), fixtures::german());
    choose("mnuSample4");
    click("cmdFrequencyDomain");
    chooseFromContextMenu("txtResponse", kCopy);

    const QByteArray tab = QApplication::clipboard()->text().toUtf8();
    EXPECT_TRUE(tab.startsWith("k\tf (Hz)\tF[k]\tRe\tIm\tphase (deg)\tdB\r\n0\t0\t")) << tab.left(40).toStdString();
    expectRowsOf(cellsOf(tab, '\t', ',', 7), state().dftArray, 600, 25.0 / 600);
}

TEST_F(ValueExport, KeepsTheStandardEntriesAndAddsItsOwnBelowThem)
{
    QStringList standard;
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    // Taking the texts from it spares the test a fixed list of Qt's own entries.
    std::unique_ptr<QMenu> plain(control<QPlainTextEdit>("txtResponse")->createStandardContextMenu());
    for (const QAction* action : plain->actions()) standard << action->text();

    QMenu* menu = openContextMenu("txtResponse");
    ASSERT_NE(menu, nullptr);
    QStringList shown;
    for (const QAction* action : menu->actions()) shown << action->text();
    // The menu's actions are still read after this, so the test needs the menu to outlive its
    // closing.
    menu->close();

    EXPECT_EQ(shown.mid(0, standard.size()), standard);
    // Then a separator, the two entries, and below another separator the handbook's Help.
    ASSERT_EQ(shown.size(), standard.size() + 5);
    EXPECT_TRUE(menu->actions()[standard.size()]->isSeparator());
    EXPECT_NE(menuEntry(menu, kCopy), nullptr);
    EXPECT_NE(menuEntry(menu, kSave), nullptr);
    EXPECT_TRUE(menu->actions()[standard.size() + 3]->isSeparator());
    EXPECT_EQ(menu->actions().back(), menuEntry(menu, QStringLiteral("Help")));
}

// Only a listing of the last analysis has values to export: not at start, not after ClearResponse
// nor after a sample (which shows no listing).
TEST_F(ValueExport, EntriesAreDisabledWithNothingToExport)
{
    // Opens the menu afresh on each call, so the answer belongs to the state at that moment. Both
    // entries must agree, which lets one value stand for the two.
    const auto enabled = [this] {
        QMenu* menu = openContextMenu("txtResponse");
        const bool copy = menuEntry(menu, kCopy)->isEnabled();
        const bool save = menuEntry(menu, kSave)->isEnabled();
        EXPECT_EQ(copy, save);
        menu->close();
        return copy;
    };
    EXPECT_FALSE(enabled()) << "at start";
    click("cmdAdd");
    click("cmdTimeDomain");
    EXPECT_TRUE(enabled()) << "after Time Domain";
    choose("mnuClearEquation");
    EXPECT_TRUE(enabled()) << "after ClearEquation, which leaves the listing";
    choose("mnuClearResponse");
    EXPECT_FALSE(enabled()) << "after ClearResponse";
    click("cmdFrequencyDomain");
    EXPECT_TRUE(enabled()) << "after Frequency Domain";
    choose("mnuSample2");
    EXPECT_FALSE(enabled()) << "after a sample";
    EXPECT_TRUE(fileRequests_.empty());
}

// The listing outlives ClearEquation; so do the values it shows.
TEST_F(ValueExport, CopiesTheShownValuesAfterClearEquation)
{
    choose("mnuSample1");
    click("cmdTimeDomain");
    // The equation is gone before the copy is made, so the rows of 4 have to come from the
    // analysis that the listing still shows.
    choose("mnuClearEquation");
    chooseFromContextMenu("txtResponse", kCopy);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("n\tt (s)\tx[n]\r\n0\t0\t4\r\n1\t0.2\t4\r\n"));
}

TEST_F(ValueExport, AFailedSaveSaysWhyAndLeavesWhatWasThere)
{
    click("cmdAdd");
    click("cmdTimeDomain");
    const QString taken = dir_.filePath(QStringLiteral("taken.csv"));
    // A folder stands where the file should go, and the file put into it below would be lost if a
    // save replaced the folder.
    ASSERT_TRUE(QDir().mkpath(taken));
    QFile earlier(taken + QStringLiteral("/earlier.csv"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("n,t (s),x[n]\r\n");
    earlier.close();
    // Hidden entries are listed too, so that a temporary file whose name starts with a dot would
    // show up in the comparison at the end.
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    answerFileDialog(taken);
    chooseFromContextMenu("txtResponse", kSave);

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(messages_[0].text.startsWith("The values could not be written to " + taken + ": "))
        << messages_[0].text.toStdString();
    // The reason is the system's and its wording is not fixed. The text must only be longer than
    // the same message with nothing between the colon and the full stop.
    EXPECT_GT(messages_[0].text.size(), ("The values could not be written to " + taken + ": .").size());
    EXPECT_EQ(fileBytes(taken + QStringLiteral("/earlier.csv")), "n,t (s),x[n]\r\n");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
        << "no temporary is left behind";
}

TEST_F(ValueExport, ACancelledDialogWritesNothing)
{
    click("cmdAdd");
    click("cmdTimeDomain");
    answerFileDialog(QString());
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    chooseFromContextMenu("txtResponse", kSave);
    // One request shows that the entry did open the dialog, so the unchanged folder is due to the
    // cancelling and not to an entry that did nothing.
    EXPECT_EQ(fileRequests_.size(), 1u);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
