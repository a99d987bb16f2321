#pragma once
// A title-bar style caption button (minimise or close): a light glyph on a transparent face,
// with a highlight while the pointer is over it. It takes its presses, so they never start a
// move-drag of the window.
#include <QAbstractButton>

namespace Quorvane {

class CaptionButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Minimise, Close };

    static constexpr int ButtonWidth = 32;
    static constexpr int ButtonHeight = 35; // the full caption strip

    CaptionButton(Kind kind, QWidget* parent);

    [[nodiscard]] Kind ButtonKind() const { return _kind; }
    [[nodiscard]] QSize sizeHint() const override { return {ButtonWidth, ButtonHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void PaintGlyph(QPainter& painter) const;

    Kind _kind;
    bool _hovered = false;
};

} // namespace Quorvane
