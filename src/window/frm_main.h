#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <optional>

#include "analysis/kept_spectrum.h"
#include "flow/session.h"
#include "locale/qt_number_settings.h"
#include "numbers/number_text.h"
#include "results/value_table.h"
#include "signal/main_state.h"
#include "window/files/file_dialogs.h"
#include "window/files/result_place.h"
#include "window/frm_main_controls.h"

class PlotState;

// The program's one window: the signal's terms, N and fs, the two analyses, their listing and plot.
// What the commands do to the signal is the session's; the window hands it what the user typed and
// shows what it holds.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // Every message box of the window goes through this; the default shows a modal box.
    using MessageHook = std::function<void(QMessageBox::Icon icon, const QString& title, const QString& text)>;

    explicit frmMain(NumberText::NumberSettings settings = Locale::numberSettingsFrom(QLocale::system()),
                     QString resultDirectory = QCoreApplication::applicationDirPath(), QWidget* parent = nullptr);

    const MainState& state() const { return session_.state(); }
    Analysis::AnalysisCache& analysisCache() { return session_.analysisCache(); }
    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }
    // Every file dialog of the window goes through this; the default shows Qt's dialog.
    void setFileNameHook(FileNameHook hook) { fileNameHook_ = std::move(hook); }
    // Where the result file goes when the folder given at construction cannot be written.
    void setResultFolders(ResultPlace::Folders folders) { resultPlace_.setFolders(std::move(folders)); }

private:
    void load();
    void placeRestored();
    // The boxes' texts reach the session as they change.
    void followBoxes();

    // The commands.
    void add();
    void timeDomain();
    void frequencyDomain();
    void sample(int index);
    void clearEquation();
    void clearResponse();
    void about();

    void showAnalysis(Domain domain);
    // The equation box shows the session's equation text; with the N and fs boxes, all three.
    void showEquation();
    void showSignalTexts();
    // The listing, the plot and what they keep go; the stored results stay.
    void clearShown();
    // After a run: its spectrum kept for the views and the result file written; adds to notes what
    // went wrong with the file.
    void keepRun(const AnalysisFlow::Outcome& outcome, QStringList& notes);
    void warn(const QStringList& notes);
    void warn(const Session::Messages& messages);

    // The listing's context menu: the shown values as a table (value_export.cpp).
    void setUpValueExport();
    void copyValues();
    void saveValues();
    // The spectrum's columns after F[k] (Re, Im, phase and the compared window's), none for samples.
    std::vector<ValueTable::Column> moreColumns(ValueTable::Domain domain);
    // The equation box's context menu (equation_menu.cpp).
    void setUpEquationMenu();
    void removeLastTerm();
    void useThisEquation();
    // Terms files and result files: Ctrl+S, Ctrl+O and a dropped file (signal_files.cpp).
    void setUpSignalFiles();
    void saveSignal();
    void openSignal();
    void openSignalFile(const QString& path);
    // Undo and redo of the signal (signal_undo.cpp): the keys and the menu entries.
    void setUpSignalHistory();
    void undoSignal();
    void redoSignal();
    // Live stepping of the boxes' numbers, the listed command run again (number_stepping.cpp).
    void setUpNumberStepping();

    // What the listing shows, kept for the value export: it outlives ClearEquation, as the listing does.
    struct ShownValues {
        ValueTable::Domain domain;
        Sequence values;
        std::int16_t noOfSample;
        double samplingFrequency;
    };
    std::optional<ShownValues> shownValues_;

    NumberText::NumberSettings settings_;
    Session session_;
    Analysis::KeptSpectrum keptSpectrum_{&session_.analysisCache()};  // the last command's spectrum and sums
    ResultPlace resultPlace_;
    MainControls c_;
    MainMenus menus_;
    MessageHook messageHook_;
    FileNameHook fileNameHook_;
    PlotState* plotState_;  // the plot beyond its drawn bars; owned by picResponse
};
