#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <optional>

#include "output/analysis_flow.h"
#include "numbers/number_text.h"
#include "signal/main_state.h"
#include "window/file_dialogs.h"
#include "window/main_controls.h"
#include "locale/qt_number_settings.h"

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
    // The three boxes' texts as they stand, for the result file's header.
    ResultFile::HeaderTexts headerTexts() const;
    // The run that the boxes ask for, or nothing (and the reason shown) if a limit is broken.
    std::optional<AnalysisFlow::Outcome> checkedAnalysis();
    // Stores a checked run and writes the result file; adds to notes what went wrong with the file.
    void performAnalysis(AnalysisFlow::Outcome outcome, QStringList& notes);
    void warn(const QStringList& notes);

    MainState state_;
    Analysis::AnalysisCache analysisCache_;  // what the analyses keep between commands
    NumberText::NumberSettings settings_;
    QString resultDirectory_;
    MainControls c_;
    MainMenus menus_;
    MessageHook messageHook_;
    FileNameHook fileNameHook_;
};
