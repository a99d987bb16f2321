/*
 * Serves icon pixmaps from a list of image files. The constructor records each readable file's
 * size, sorted by area. BestFor picks an entry for a requested size, actualSize works out the size
 * drawn, and pixmap decodes the chosen file and scales it to that size. paint draws that pixmap
 * into the given rectangle.
 */
#include "toolkit/ImageFilesIconEngine.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace Quorvane {
namespace {

qint64 Area(const QSize& size)
{
    // Widened to 64 bits before multiplying, so large sizes cannot overflow int.
    return static_cast<qint64>(size.width()) * size.height();
}

bool Covers(const QSize& image, const QSize& wanted)
{
    // Both sides must reach the wanted size: 64 x 16 does not cover 32 x 32.
    return image.width() >= wanted.width() && image.height() >= wanted.height();
}

} // namespace

ImageFilesIconEngine::ImageFilesIconEngine(const QStringList& fileNames)
{
    for (const QString& fileName : fileNames) {
        // The reader takes the size from the file's header without decoding its pixels.
        const QSize size = QImageReader(fileName).size();
        // Unreadable files give an invalid size; zero-width or zero-height ones are dropped too.
        if (size.isValid() && !size.isEmpty())
            _images.push_back({fileName, size});
    }
    // Stable, so among files of equal area the one listed first is chosen first.
    std::stable_sort(_images.begin(), _images.end(),
                     [](const Image& a, const Image& b) { return Area(a.Size) < Area(b.Size); });
}

QIconEngine* ImageFilesIconEngine::clone() const
{
    return new ImageFilesIconEngine(*this);
}

QString ImageFilesIconEngine::key() const
{
    return QStringLiteral("ImageFilesIconEngine");
}

bool ImageFilesIconEngine::isNull()
{
    return _images.empty();
}

QList<QSize> ImageFilesIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const Image& image : _images)
        sizes.append(image.Size);
    return sizes;
}

const ImageFilesIconEngine::Image* ImageFilesIconEngine::BestFor(const QSize& size) const
{
    // _images is in ascending size: the first that covers size is the smallest that does.
    for (const Image& image : _images)
        if (Covers(image.Size, size))
            return &image;
    // With nothing big enough the largest is returned, and actualSize then keeps its size, so
    // icons are never scaled up: a 1024 x 1024 request gets 512 x 512 when that is the largest.
    return _images.empty() ? nullptr : &_images.back();
}

QSize ImageFilesIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const Image* best = BestFor(size);
    if (!best)
        return {};
    if (Covers(size, best->Size))
        return best->Size;
    // Fits inside the request keeping proportions: a 256 x 128 image asked for at 64 x 64 gives 64
    // x 32.
    return best->Size.scaled(size, Qt::KeepAspectRatio);
}

QPixmap ImageFilesIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const Image* best = BestFor(size);
    if (!best)
        return {};
    // Decoded afresh on every call; a failed read gives a null image and so a null pixmap.
    QImage image = QImageReader(best->FileName).read();
    const QSize actual = actualSize(size, mode, state);
    // IgnoreAspectRatio is harmless here, since actual already kept the image's proportions.
    if (!image.isNull() && image.size() != actual)
        image = image.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
}

void ImageFilesIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

} // namespace Quorvane
