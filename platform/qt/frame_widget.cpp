/*
 * Shows a window's menu bar and page, and turns menu choices and the close button into queue
 * entries. No command runs here: a choice only pushes a task, which calls onCommand() on the
 * WindowProcedure it is handed. The two placing functions also serve dialogs and take positions
 * counted from the lower left corner of the screen.
 */
#include "platform/qt/frame_widget.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace juvor::platform {
namespace {

/// Room for the title bar and border, whose size is unknown until the window manager has added them.
constexpr int kDecorationHeight = 32;

// Ampersands are doubled first, or the mnemonics made from the tildes would be doubled too: "~Find
// & Go" becomes "&Find && Go".
QString withMnemonic(const std::string& text)
{
    return QString::fromStdString(text).replace('&', "&&").replace('~', '&');
}

} // namespace

FrameWidget::FrameWidget(const WindowTemplate& layout, std::shared_ptr<MessageQueue> queue)
    : queue_(std::move(queue)), page_(new PageWidget(queue_))
{
    setWindowTitle(QString::fromStdString(layout.title));
    setCentralWidget(page_);
    addItems(*menuBar(), layout.menu);
    page_->setFocus();

    const QSize bar = menuBar()->sizeHint();
    resize(std::max(layout.size.width, bar.width()), layout.size.height + bar.height());
    if (layout.position)
        placeOnScreen(*this, *layout.position);
}

template <typename Parent>
void FrameWidget::addItems(Parent& parent, const Menu& items)
{
    for (const MenuItem& item : items) {
        if (!item.items.empty()) {
            addItems(*parent.addMenu(withMnemonic(item.text)), item.items);
            continue;
        }
        QAction* action = parent.addAction(withMnemonic(item.text));
        action->setData(item.id);
        connect(action, &QAction::triggered, this, [this, id = item.id] {
            queue_->push([id](WindowProcedure& procedure) { procedure.onCommand(id); });
        });
    }
}

/// The frame stays until the window's thread has left its message loop.
void FrameWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    queue_->pushQuit();
}

void placeOnScreen(QWidget& window, Point position)
{
    const QRect screen = window.screen()->availableGeometry();
    // With screen rows 0 to 1039, a y of 100 and a window 600 high, the top is 1039 - 100 - 600 -
    // 32 = 307. The maximum below keeps the title bar on the screen if the window is too high.
    const int top = screen.bottom() - position.y - window.height() - kDecorationHeight;
    window.move(screen.left() + position.x, std::max(screen.top(), top));
}

void centreOnScreen(QWidget& window)
{
    const QSize spare = (window.screen()->availableSize() - window.size()) / 2;
    placeOnScreen(window, {spare.width(), spare.height()});
}

} // namespace juvor::platform
