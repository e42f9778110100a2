/*
 * Paints a window's page and queues its keys and clicks for the window's procedure. The main
 * picture is kept as an image, so moving the second one over it costs only a copy of that image
 * and a replay of the second. Page positions count y upwards from the bottom row, and both
 * painting and clicks convert them.
 */
#include "platform/qt/page_widget.h"

#include "platform/qt/paint.h"
#include "platform/window.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace juvor::platform {
namespace {

Key keyOf(int code)
{
    switch (code) {
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_Home:
        return Key::Home;
    default:
        return Key::Other;
    }
}

Modifier modifierOf(Qt::KeyboardModifiers held)
{
    if (held.testFlag(Qt::ControlModifier))
        return Modifier::Ctrl;
    return held.testFlag(Qt::AltModifier) ? Modifier::Alt : Modifier::None;
}

} // namespace

PageWidget::PageWidget(std::shared_ptr<MessageQueue> queue) : queue_(std::move(queue))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageWidget::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    // A null image is 0 by 0 pixels, so the next paint finds a mismatch and replays the picture.
    painted_ = QImage();
    update();
}

void PageWidget::setMovable(Picture picture)
{
    movable_ = std::move(picture);
    setMovableOffset({});
}

void PageWidget::setMovableOffset(Point offset)
{
    offset_ = offset;
    update();
}

void PageWidget::paintEvent(QPaintEvent*)
{
    // Counted in device pixels: 800 by 600 at a ratio of 1.5 needs an image of 1200 by 900. A
    // resize thus rebuilds the image.
    const QSize pixels = size() * devicePixelRatio();
    if (painted_.size() != pixels) {
        painted_ = QImage(pixels, QImage::Format_RGB32);
        painted_.setDevicePixelRatio(devicePixelRatio());
        paintPage(painted_, picture_, {width(), height()});
    }
    QPainter painter(this);
    painter.drawImage(QPoint(), painted_);
    painter.translate(offset_.x, -static_cast<double>(offset_.y));
    paint(painter, movable_, height());
}

void PageWidget::keyPressEvent(QKeyEvent* event)
{
    // Qt numbers the keys that type a character below Key_Escape; those go on to the base class,
    // not into the queue.
    const bool typesCharacter = event->key() < Qt::Key_Escape;
    if (typesCharacter)
        return QWidget::keyPressEvent(event);
    const KeyPress press{keyOf(event->key()), modifierOf(event->modifiers())};
    queue_->push([press](WindowProcedure& procedure) { procedure.onKey(press); });
}

void PageWidget::mousePressEvent(QMouseEvent* event)
{
    pushClick(*event, &WindowProcedure::onButtonDown);
}

void PageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    pushClick(*event, &WindowProcedure::onButtonUp);
}

void PageWidget::pushClick(const QMouseEvent& event, void (WindowProcedure::*handler)(Point))
{
    if (event.button() != Qt::LeftButton)
        return;
    // In a page 600 high, the top row 0 becomes 599 and the bottom row 599 becomes 0.
    const Point position{event.pos().x(), height() - 1 - event.pos().y()};
    queue_->push([handler, position](WindowProcedure& procedure) { (procedure.*handler)(position); });
}

} // namespace juvor::platform
