/*
 * Opens a dialog on the screen's thread while the calling thread blocks on a future, which the
 * finished signal fulfils; it must therefore not be called on the screen's thread.
 */
#include "platform/qt/modal.h"

#include "platform/qt/frame_widget.h"
#include "platform/screen_thread.h"

#include <future>

namespace juvor::platform {

int runModal(const Window* owner, const std::function<QDialog*(QWidget* parent)>& make)
{
    const auto ended = std::make_shared<std::promise<int>>();
    std::future<int> result = ended->get_future();
    QDialog* const dialog = callOnScreen([&] {
        QDialog* made = make(owner ? owner->parts()->frame.get() : nullptr);
        QObject::connect(
            made, &QDialog::finished, made, [ended](int code) { ended->set_value(code); },
            Qt::SingleShotConnection);
        made->setWindowModality(Qt::WindowModal);
        made->show();
        made->activateWindow();
        return made;
    });
    const int code = result.get();
    // Posted, because a widget must be deleted on its own thread.
    postToScreen([dialog] { delete dialog; });
    return code;
}

} // namespace juvor::platform
