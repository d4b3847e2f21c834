// Live stepping (window/number_stepping.h) wired to the window: a step of N, fs or a term runs the
// command whose result the listing shows through the buttons' own path, and a step in the
// equation box is Use This Equation's own undo step.
#include <utility>

#include "window/frm_main.h"
#include "window/number_stepping.h"

void frmMain::setUpNumberStepping()
{
    // A command with its messages kept back, for the stepping to show each once.
    const auto keepingMessages = [this](const std::function<void()>& command) {
        QStringList messages;
        MessageHook shown = std::exchange(messageHook_, [&messages](QMessageBox::Icon, const QString&, const QString& text) {
            messages << text;
        });
        command();
        messageHook_ = std::move(shown);
        return messages;
    };
    NumberStepping::Window window;
    window.rerun = [this, keepingMessages] {
        if (!shownValues_) return QStringList();
        const bool time = shownValues_->domain == ValueTable::Domain::time;
        return keepingMessages([this, time] { time ? timeDomain() : frequencyDomain(); });
    };
    window.takeEquation = [this, keepingMessages](const std::function<void()>& edit,
                                                  const std::function<void(bool)>& settle) {
        QStringList refused;
        session_.asOneStep("Use This Equation", [&] {
            edit();
            refused = keepingMessages([this] { useThisEquation(); });
            settle(refused.isEmpty());
        });
        return refused;
    };
    window.show = [this](const QString& text) { warn({text}); };
    new NumberStepping(c_, settings_, std::move(window), this);
}
