/*
 * Limits the browser to pages from the program's resources and shrinks wide pictures as they load.
 */
#include "window/handbook/page_browser.h"

#include <QImage>

PageBrowser::PageBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
}

QVariant PageBrowser::loadResource(int type, const QUrl& name)
{
    const QVariant loaded = QTextBrowser::loadResource(type, name);
    // Only pictures that arrive as raw bytes are decoded here; everything else passes through.
    if (type != QTextDocument::ImageResource || loaded.typeId() != QMetaType::QByteArray) {
        return loaded;
    }
    const QImage picture = QImage::fromData(loaded.toByteArray());
    if (picture.isNull() || picture.width() <= kPictureWidth) {
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    // The height follows in proportion: 1280 by 800 becomes 640 by 400.
    return picture.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
}

void PageBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type)
{
    if (url.scheme() != QLatin1String("qrc")) {
        // Returning before the base class keeps the current page and its source.
        return;
    }
    QTextBrowser::doSetSource(url, type);
}
