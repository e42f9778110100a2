#pragma once

#include "platform/message_queue.h"
#include "platform/picture.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace juvor::platform {

/// The part of a window below its menu bar: it shows the pictures and turns keys and clicks into messages.
class PageWidget : public QWidget {
public:
    explicit PageWidget(std::shared_ptr<MessageQueue> queue);

    void setPicture(Picture picture);
    void setMovable(Picture picture);
    void setMovableOffset(Point offset);

    const Picture& picture() const { return picture_; }
    const Picture& movable() const { return movable_; }
    Point movableOffset() const { return offset_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pushClick(const QMouseEvent& event, void (WindowProcedure::*handler)(Point));

    std::shared_ptr<MessageQueue> queue_;
    Picture picture_;
    QImage painted_; ///< picture_ as last replayed
    Picture movable_;
    Point offset_;
};

} // namespace juvor::platform
