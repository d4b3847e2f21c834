// The equation box's own entries: drop the last term, or take an edited equation as the table.
#include <QMenu>
#include <QPlainTextEdit>

#include "signal/equation_reader.h"
#include "window/frm_main.h"
#include "window/messages.h"
#include "window/text_box_menu.h"

void frmMain::setUpEquationMenu()
{
    extendContextMenu(c_.txtEquation, [this](QMenu& menu) {
        QAction* remove = menu.addAction(QStringLiteral("Remove &Last Term"), this, &frmMain::removeLastTerm);
        QAction* use = menu.addAction(QStringLiteral("Use This &Equation"), this, &frmMain::useThisEquation);
        remove->setObjectName(QStringLiteral("actRemoveLastTerm"));
        use->setObjectName(QStringLiteral("actUseThisEquation"));
        remove->setEnabled(state_.inputTerm > 0);
    });
}

void frmMain::removeLastTerm()
{
    Terms::TermList terms = Terms::termsOf(state_.inputArray, state_.inputTerm);
    if (terms.empty()) {
        return;
    }
    terms.pop_back();
    // As ClearEquation does for the whole table; the listing and the plot stay.
    state_.clearResults();
    (void)Terms::replaceTerms(state_, terms);
    showEquation();
}

void frmMain::useThisEquation()
{
    const auto terms = EquationReader::readEquation(c_.txtEquation->toPlainText().toStdString(), settings_);
    if (!terms) {
        warn({QString::fromStdString(EquationReader::describe(terms.error()))});
        return;
    }
    (void)replaceTable(terms.value());
}

bool frmMain::replaceTable(const Terms::TermList& terms)
{
    // Results of other terms would no longer belong to the table; the same terms keep them.
    if (terms != Terms::termsOf(state_.inputArray, state_.inputTerm)) {
        if (Terms::replaceTerms(state_, terms) != TableStatus::ok) {
            warn({Messages::tableFull()});
            return false;
        }
        state_.clearResults();
    }
    showEquation();
    return true;
}
