/*
 * Builds a QMessageBox on demand for runModal, which supplies its parent.
 */
#include "platform/message_box.h"

#include "platform/qt/modal.h"

#include <QMessageBox>

namespace juvor::platform {

void messageBox(const Window* owner, const std::string& text, const std::string& title, Icon icon)
{
    runModal(owner, [&](QWidget* parent) {
        auto* box = new QMessageBox(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                                    QString::fromStdString(title), QString::fromStdString(text),
                                    QMessageBox::Ok, parent);
        // By default Qt guesses the format, and a message with angle brackets could be taken for
        // rich text.
        box->setTextFormat(Qt::PlainText);
        return box;
    });
}

} // namespace juvor::platform
