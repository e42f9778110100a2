/*
 * Carries the window's calls between two threads: whatever touches the frame is posted to the
 * screen as a closure, while messages come back through a queue that run empties. Each closure
 * holds its own share of the parts, so it can still run after the Window is gone.
 */
#include "platform/window.h"

#include "platform/qt/frame_widget.h"
#include "platform/screen_thread.h"

#include <utility>

namespace juvor::platform {

Window::Window(const WindowTemplate& layout) : parts_(std::make_shared<Parts>())
{
    // Queued before the frame that shares the queue is posted, so no key or click can get ahead of
    // onCreate.
    parts_->queue->push([](WindowProcedure& procedure) { procedure.onCreate(); });
    postToScreen([parts = parts_, layout] {
        parts->frame = std::make_unique<FrameWidget>(layout, parts->queue);
        parts->frame->show();
        parts->frame->activateWindow();
    });
}

Window::~Window()
{
    postToScreen([parts = parts_] { parts->frame.reset(); });
}

void Window::run(WindowProcedure& procedure)
{
    while (const MessageQueue::Message message = parts_->queue->next())
        message(procedure);
}

void Window::close()
{
    parts_->queue->pushQuit();
}

void Window::startTimer(int id, std::chrono::milliseconds period)
{
    parts_->queue->startTimer(id, period);
}

void Window::stopTimer(int id)
{
    parts_->queue->stopTimer(id);
}

void Window::setPicture(Picture picture)
{
    postToScreen([parts = parts_, shown = std::move(picture)]() mutable {
        // The frame is used unchecked, so this must run after the constructor's closure has made
        // it.
        parts->frame->page().setPicture(std::move(shown));
    });
}

void Window::setMovable(Picture picture)
{
    postToScreen([parts = parts_, shown = std::move(picture)]() mutable {
        parts->frame->page().setMovable(std::move(shown));
    });
}

void Window::setMovableOffset(Point offset)
{
    postToScreen([parts = parts_, offset] { parts->frame->page().setMovableOffset(offset); });
}

} // namespace juvor::platform
