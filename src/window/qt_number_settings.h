#pragma once

#include <QLocale>

#include "output/number_text.h"

// The regional number settings of a locale, in the form the number texts take them.
NumberText::NumberSettings numberSettingsFrom(const QLocale& locale);
