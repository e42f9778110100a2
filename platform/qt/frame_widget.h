#pragma once

#include "platform/message_queue.h"
#include "platform/qt/page_widget.h"
#include "platform/window.h"

#include <QMainWindow>

#include <memory>

namespace juvor::platform {

/// A window as the screen's thread sees it. Each menu action carries its command id as its data.
class FrameWidget : public QMainWindow {
public:
    FrameWidget(const WindowTemplate& layout, std::shared_ptr<MessageQueue> queue);

    PageWidget& page() const { return *page_; }
    MessageQueue& queue() const { return *queue_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    template <typename Parent>
    void addItems(Parent& parent, const Menu& items);

    std::shared_ptr<MessageQueue> queue_;
    PageWidget* page_;
};

struct Window::Parts {
    const std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
    std::unique_ptr<FrameWidget> frame; ///< for the screen's thread only
};

/// Puts the lower left corner of a window that is not shown yet this many pixels from that of the screen.
void placeOnScreen(QWidget& window, Point position);
void centreOnScreen(QWidget& window);

} // namespace juvor::platform
