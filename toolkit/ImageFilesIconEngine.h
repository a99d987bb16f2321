#pragma once
// An icon over image files, one size each (the icon's PNGs). It reads only the files' sizes up
// front and decodes an image while a pixmap is asked for, keeping nothing decoded: the window
// system takes an icon's pixmaps once, when a window is made, and decoded images left behind
// would only hold memory (512 x 512 alone is 1 MiB).
#include <QIconEngine>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace Quorvane {

class ImageFilesIconEngine final : public QIconEngine {
public:
    // Files that cannot be read as images are left out; the sizes are listed smallest first.
    explicit ImageFilesIconEngine(const QStringList& fileNames);

    [[nodiscard]] QIconEngine* clone() const override;
    [[nodiscard]] QString key() const override;
    [[nodiscard]] bool isNull() override;
    [[nodiscard]] QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    // The image chosen for a size: the smallest that covers it, or else the largest; scaled
    // down to fit when it is larger. Every mode and state draws the same images.
    [[nodiscard]] QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;

private:
    struct Image {
        QString FileName;
        QSize Size;
    };

    [[nodiscard]] const Image* BestFor(const QSize& size) const;

    std::vector<Image> _images;
};

} // namespace Quorvane
