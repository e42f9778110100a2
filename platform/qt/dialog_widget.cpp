/*
 * Builds a Qt dialog from a template measured in dialog units and moves the items' state between
 * widgets and an ItemStates map. The constructor sets the font first, since the unit size comes
 * from it, then makes one widget per item, fills them through present() and places the window
 * last. present() ends in arrange(), so new texts lead to a new layout; read() goes the other way.
 * A click on a push button goes to onButton_ if that is set, and otherwise may end the dialog with
 * the button's id as its result.
 */
#include "platform/qt/dialog_widget.h"

#include "platform/qt/frame_widget.h"
#include "platform/qt/paint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace juvor::platform {
namespace {

constexpr Size kUnitsPerCharacter = {4, 8};
constexpr int kMargin = 10;    // pixels around the items
constexpr int kEntryFrame = 3; // pixels; an entry's size is that of its text

/// The templates line up their columns with blanks, which takes a fixed pitch.
QFont dialogFont(const QFont& desktop)
{
    constexpr int kSmallest = 13; // pixels
    // QFontInfo gives pixels even if the desktop's font is set in points, where QFont::pixelSize()
    // would be -1.
    return fontOf(Face::Courier, std::max(kSmallest, QFontInfo(desktop).pixelSize()));
}

// One unit is a quarter of a character's width and an eighth of a line: an advance of 8 and a
// height of 15 pixels give a unit of 2 by 2 pixels. Fractions are kept, so rounding waits until
// whole positions are known.
QSizeF unitOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance('0') / kUnitsPerCharacter.width,
            (metrics.height() + 1) / kUnitsPerCharacter.height};
}

Qt::WindowFlags flagsOf(const DialogTemplate& layout)
{
    const Qt::WindowFlags titleOnly = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    return layout.hasCloseButton ? titleOnly | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                 : titleOnly;
}

} // namespace

DialogWidget::DialogWidget(const DialogTemplate& layout, const ItemStates& states, QWidget* parent)
    : QDialog(parent, flagsOf(layout)), size_(layout.size)
{
    setWindowTitle(QString::fromStdString(layout.title));
    setFont(dialogFont(font()));
    unit_ = unitOf(font());

    for (const DialogItem& item : layout.items) {
        QWidget* widget = makeWidget(item);
        widget->setFont(font());
        widget->setObjectName(QString::number(item.id));
        controls_.push_back({item, widget});
    }
    if (auto* first = findChild<QPushButton*>())
        first->setDefault(true);
    present(states);
    // Only after present(), which sets the text and moves the cursor to the start, and so would
    // undo the selection.
    if (auto* first = findChild<QLineEdit*>()) {
        first->setFocus();
        first->selectAll();
    }

    // The size must be final here, as both placing functions calculate with it.
    if (layout.position)
        placeOnScreen(
            *this, {qRound(layout.position->x * unit_.width()), qRound(layout.position->y * unit_.height())});
    else
        centreOnScreen(*this);
}

QWidget* DialogWidget::makeWidget(const DialogItem& item)
{
    const QString text = QString::fromStdString(item.text);
    // Radio buttons that follow one another share a group, and any other item closes it: radio,
    // radio, text, radio makes two groups. Without groups Qt would let only one radio button of
    // the whole dialog be ticked.
    if (item.kind != ItemKind::RadioButton)
        openGroup_ = nullptr;

    switch (item.kind) {
    case ItemKind::Entry:
        return new QLineEdit(text, this);
    case ItemKind::CheckBox:
        return new QCheckBox(text, this);
    case ItemKind::PushButton:
        return makePushButton(item);
    case ItemKind::RadioButton: {
        if (!openGroup_)
            openGroup_ = new QButtonGroup(this);
        auto* button = new QRadioButton(text, this);
        openGroup_->addButton(button);
        return button;
    }
    case ItemKind::Text:
        break;
    }
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* DialogWidget::makePushButton(const DialogItem& item)
{
    auto* button = new QPushButton(QString::fromStdString(item.text), this);
    // The callbacks are looked up at the click, so makeModeless() and guard() work after the
    // buttons exist. With button 1 guarded, a click on 1 asks mayEnd_ first, while 2 ends the
    // dialog at once.
    connect(button, &QPushButton::clicked, this, [this, id = item.id] {
        if (onButton_)
            onButton_(id);
        else if (id != guardedButton_ || !mayEnd_ || mayEnd_())
            done(id);
    });
    return button;
}

void DialogWidget::present(const ItemStates& states)
{
    for (const auto& [item, widget] : controls_) {
        const auto state = states.find(item.id);
        if (state == states.end())
            continue;
        widget->setProperty("text", QString::fromStdString(state->second.text));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setChecked(state->second.checked);
        if (auto* entry = qobject_cast<QLineEdit*>(widget))
            entry->setCursorPosition(0);
    }
    arrange();
}

// Each button and entry needs its id in the map, since at() throws otherwise; present() just skips
// missing ids.
void DialogWidget::read(ItemStates& states) const
{
    for (const auto& [item, widget] : controls_) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            states.at(item.id).checked = button->isChecked();
        if (const auto* entry = qobject_cast<const QLineEdit*>(widget)) {
            ItemState& state = states.at(item.id);
            state.text = entry->text().toStdString();
            state.edited = state.text != state.given;
        }
    }
}

void DialogWidget::refuse(const Refusal& refusal)
{
    if (auto* entry = findChild<QLineEdit*>(QString::number(refusal.item))) {
        entry->setFocus();
        entry->selectAll();
    }
    // Not exec: no second event loop runs on the screen's thread.
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromStdString(refusal.title),
                                QString::fromStdString(refusal.text), QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

// Escape and the close button come here. A modeless dialog ignores them and stays open; any other
// ends with kDismissed, without asking mayEnd_.
void DialogWidget::reject()
{
    if (!onButton_)
        done(kDismissed);
}

QRect DialogWidget::placeOf(const Control& control) const
{
    const auto& [item, widget] = control;
    // Templates count y upwards from the bottom, Qt downwards from the top: in a dialog 100 units
    // high, an item at y 10 with height 14 has its top at 76.
    const int top = size_.height - item.position.y - item.size.height;
    QRect place = QRectF(kMargin + item.position.x * unit_.width(), kMargin + top * unit_.height(),
                         item.size.width * unit_.width(), item.size.height * unit_.height())
                      .toRect();
    if (item.kind == ItemKind::Entry)
        return place.adjusted(-kEntryFrame, -kEntryFrame, kEntryFrame, kEntryFrame);
    if (item.kind != ItemKind::PushButton)
        place.setWidth(std::max(place.width(), widget->sizeHint().width()));
    return place;
}

// setFixedSize also sets the minimum width, which is how the next call knows the last width.
void DialogWidget::arrange()
{
    int right = kMargin + qRound(size_.width * unit_.width());
    for (const Control& control : controls_) {
        control.widget->setGeometry(placeOf(control));
        right = std::max(right, control.widget->geometry().right());
    }
    // Never narrower than before: a dialog whose texts change would otherwise flicker.
    setFixedSize(std::max(minimumWidth(), right + kMargin),
                 qRound(size_.height * unit_.height()) + 2 * kMargin);
}

} // namespace juvor::platform
