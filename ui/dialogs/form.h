#pragma once

#include "core/base/format.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "ui/dialogs/number_field.h"
#include "ui/workspace.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace juvor {

/// Carries settings into the items of a dialog, or back out of them. One list of calls serves both ways,
/// so that each item is tied to its setting once.
class Form {
public:
    enum class Way { Fill, Read };

    /// Filling notes every number entry in `fields`, for refuseFaultyFields.
    Form(platform::Dialog& dialog, Way way, std::vector<NumberField>& fields)
        : dialog_(dialog), filling_(way == Way::Fill), fields_(fields)
    {
    }

    /// `name` tells the user which entry holds a value that it does not take.
    template <typename Number>
    void number(int id, std::string name, Number& setting, std::string_view pattern,
                const Interval& accepts = {})
    {
        if (filling_) {
            dialog_.setText(id, format(pattern, setting));
            fields_.push_back(numberField<Number>(id, std::move(name), accepts));
        } else {
            readNumber(dialog_, id, setting, accepts);
        }
    }

    /// An entry that shows a text and is not read.
    void unused(int id, std::string text)
    {
        if (filling_)
            dialog_.setText(id, std::move(text));
    }

    /// A check box that is ticked for every value but `unticked`.
    template <typename Value>
    void checkBox(int id, Value& setting, Value ticked = 1, Value unticked = 0)
    {
        if (filling_)
            dialog_.setChecked(id, setting != unticked);
        else
            setting = dialog_.checked(id) ? ticked : unticked;
    }

    /// A check box that is ticked for 1 alone.
    void switchBox(int id, int& setting)
    {
        bool on = setting == 1;
        checkBox(id, on);
        if (!filling_)
            setting = on;
    }

    /// Radio buttons by id and value. None is ticked for a value that they do not offer, and that value
    /// stays.
    template <typename Value>
    void choice(Value& setting, std::initializer_list<std::pair<int, std::type_identity_t<Value>>> buttons)
    {
        for (const auto& [id, value] : buttons) {
            if (filling_)
                dialog_.setChecked(id, setting == value);
            else if (dialog_.checked(id))
                setting = value;
        }
    }

    bool isReading() const { return !filling_; }

private:
    platform::Dialog& dialog_;
    const bool filling_;
    std::vector<NumberField>& fields_;
};

/// Fills the dialog from the model, lets the user edit it while the computations go on, and reads it back if
/// it ended with `acceptButton`, which refuses a value that a field does not take.
inline void editModel(platform::Dialog& dialog, int acceptButton, Workspace& workspace,
                      void (*tie)(Form&, Model&))
{
    std::vector<NumberField> fields;
    const auto carry = [&](Form::Way way) {
        Form form(dialog, way, fields);
        workspace.withModel([&](Model& model) { tie(form, model); });
    };
    carry(Form::Way::Fill);
    refuseFaultyFields(dialog, acceptButton, fields);
    if (dialog.process() == acceptButton)
        carry(Form::Way::Read);
}

} // namespace juvor
