/*
 * Encodes text for the system, converting only when the system's encoding is not UTF-8.
 */
#include "locale/system_encoding.h"

#include <QFile>
#include <QString>
#include <QStringEncoder>

namespace Locale {

std::string toSystemEncoding(std::string utf8)
{
    QStringEncoder encoder(QStringConverter::System);
    if (qstrcmp(encoder.name(), "UTF-8") == 0) {
        return utf8;
    }
    // The encoder takes UTF-16, hence the step through QString.
    const QByteArray encoded = encoder(QString::fromStdString(utf8));
    return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

}  // namespace Locale
