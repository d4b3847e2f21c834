#pragma once

#include <QLocale>

#include "numbers/number_text.h"

namespace Locale {

// The regional number settings of a locale, in the form the number texts take them.
NumberText::NumberSettings numberSettingsFrom(const QLocale& locale);

}  // namespace Locale
