#pragma once

#include "platform/dialog.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QButtonGroup;

namespace juvor::platform {

struct ItemState {
    std::string text;
    std::string given; ///< the text before the user's edits
    bool checked = false;
    bool edited = false;
};

/// By item id.
using ItemStates = std::map<int, ItemState>;

/// A dialog as the screen's thread sees it. Each item's widget has its id as its object name.
class DialogWidget : public QDialog {
public:
    DialogWidget(const DialogTemplate& layout, const ItemStates& states, QWidget* parent);

    /// From now on the push buttons call `onButton`, and nothing ends the dialog.
    void makeModeless(std::function<void(int)> onButton) { onButton_ = std::move(onButton); }
    /// From now on `button` ends the dialog only if `mayEnd` says so.
    void guard(int button, std::function<bool()> mayEnd)
    {
        guardedButton_ = button;
        mayEnd_ = std::move(mayEnd);
    }
    /// Selects the item at fault and shows the reason in a box over the dialog, which stays open.
    void refuse(const Refusal& refusal);

    void present(const ItemStates& states);
    /// Brings the states up to what the user has typed and ticked.
    void read(ItemStates& states) const;

    void reject() override;

private:
    struct Control {
        DialogItem item;
        QWidget* widget;
    };

    QWidget* makeWidget(const DialogItem& item);
    QWidget* makePushButton(const DialogItem& item);
    QRect placeOf(const Control& control) const;
    void arrange();

    Size size_;   ///< dialog units
    QSizeF unit_; ///< pixels
    std::vector<Control> controls_;
    QButtonGroup* openGroup_ = nullptr;
    std::function<void(int)> onButton_;
    int guardedButton_ = kDismissed;
    std::function<bool()> mayEnd_;
};

} // namespace juvor::platform
