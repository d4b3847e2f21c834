#include "locale/qt_number_settings.h"

#include <QStringList>

namespace Locale {
namespace {

// Qt tells the group sizes only through the texts it makes, so they are read off a long number.
std::vector<int> groupSizes(const QLocale& locale)
{
    const QString separator = locale.groupSeparator();
    if ((locale.numberOptions() & QLocale::OmitGroupSeparator) || separator.isEmpty()) {
        return {};
    }
    const QStringList groups = locale.toString(Q_INT64_C(1234567890123)).split(separator);
    // The leftmost group may be short; every group right of it is whole.
    std::vector<int> sizes;
    for (qsizetype i = groups.size() - 1; i >= 1; --i) {
        sizes.push_back(static_cast<int>(groups[i].toUcs4().size()));
    }
    // The last size repeats, so repeats of it need not be kept.
    while (sizes.size() >= 2 && sizes.back() == sizes[sizes.size() - 2]) {
        sizes.pop_back();
    }
    return sizes;
}

}  // namespace

NumberText::NumberSettings numberSettingsFrom(const QLocale& locale)
{
    NumberText::NumberSettings settings;
    settings.decimalSeparator = locale.decimalPoint().toStdString();
    settings.groupSeparator = locale.groupSeparator().toStdString();
    settings.groupSizes = groupSizes(locale);
    // Qt has no setting for these two; the usual values stand.
    settings.leadingZero = true;
    settings.negativeForm = NumberText::NegativeForm::leadingMinus;
    return settings;
}

}  // namespace Locale
