#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <optional>

#include "analysis/kept_spectrum.h"
#include "flow/analysis_flow.h"
#include "results/value_table.h"
#include "numbers/number_text.h"
#include "signal/main_state.h"
#include "signal/terms.h"
#include "window/files/file_dialogs.h"
#include "window/files/signal_history.h"
#include "window/frm_main_controls.h"
#include "window/files/result_place.h"
#include "locale/qt_number_settings.h"

class PlotState;

// The program's one window: the signal's terms, N and fs, the two analyses, their listing and plot.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // Every message box of the window goes through this; the default shows a modal box.
    using MessageHook = std::function<void(QMessageBox::Icon icon, const QString& title, const QString& text)>;

    explicit frmMain(NumberText::NumberSettings settings = Locale::numberSettingsFrom(QLocale::system()),
                     QString resultDirectory = QCoreApplication::applicationDirPath(), QWidget* parent = nullptr);

    const MainState& state() const { return state_; }
    Analysis::AnalysisCache& analysisCache() { return analysisCache_; }
    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }
    // Every file dialog of the window goes through this; the default shows Qt's dialog.
    void setFileNameHook(FileNameHook hook) { fileNameHook_ = std::move(hook); }
    // Where the result file goes when the folder given at construction cannot be written.
    void setResultFolders(ResultPlace::Folders folders) { resultPlace_.setFolders(std::move(folders)); }

private:
    void load();
    void placeRestored();

    // The commands.
    void add();
    void timeDomain();
    void frequencyDomain();
    void sample(std::int16_t index);
    void clearEquation();
    void clearResponse();
    void about();

    void showAnalysis(bool timeDomain);
    std::optional<double> readNumber(const QLineEdit* box, const QString& field, QStringList& problems) const;
    void showEquation();
    // The result file's header: the table's equation, and the N and fs boxes' texts as they stand.
    ResultFile::HeaderTexts headerTexts() const;
    // The run that the boxes ask for, or nothing (and the reason shown) if a limit is broken.
    std::optional<AnalysisFlow::Outcome> checkedAnalysis();
    // Stores a checked run and writes the result file; adds to notes what went wrong with the file.
    void performAnalysis(AnalysisFlow::Outcome outcome, QStringList& notes);
    void warn(const QStringList& notes);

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
    // The table becomes terms (false, nothing changed, beyond 1001); the stored results go when the
    // terms differ from the table's.
    bool replaceTable(const Terms::TermList& terms);
    // Terms files and result files: Ctrl+S, Ctrl+O and a dropped file (signal_files.cpp).
    void setUpSignalFiles();
    void saveSignal();
    void openSignal();
    void openSignalFile(const QString& path);  // one step of the signal's history
    void readSignalFile(const QString& path);
    // Undo and redo of the signal (signal_undo.cpp): change runs as one step named what.
    void setUpSignalHistory();
    void changeSignal(const QString& what, const std::function<void()>& change);
    SignalSnapshot signalSnapshot() const;
    void restoreSignal(const SignalSnapshot& snapshot);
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

    MainState state_;
    Analysis::AnalysisCache analysisCache_;  // what the analyses keep between commands
    Analysis::KeptSpectrum keptSpectrum_{&analysisCache_};  // the last command's spectrum and sums
    NumberText::NumberSettings settings_;
    ResultPlace resultPlace_;
    MainControls c_;
    MainMenus menus_;
    MessageHook messageHook_;
    FileNameHook fileNameHook_;
    PlotState* plotState_;  // the plot beyond its drawn bars; owned by picResponse
    SignalHistory* history_;  // owned by the window
    // The table's equation, as showEquation put it in the box; every change of the table ends there.
    QString tableEquation_;
};
