/*
 * Keeps a small dialog in step with the program's status texts and residuals. The constructor
 * shows the dialog and registers present() as the receiver, which finds the lines by their ids;
 * the destructor withdraws it. The button only calls show(), so its answer comes back through the
 * same receiver.
 */
#include "ui/monitor.h"

#include "core/base/format.h"
#include "core/base/status.h"
#include "core/model/settings.h"
#include "ui/dialogs/dialog_items.h"

namespace juvor {
namespace {

using namespace items;

/// To kResidual the equation number is added.
enum Item { kUpdateButton = 110, kProgram = 212, kMessage = 214, kResidual = 5100 };

DialogItem line(int id, Point at, std::string start = {})
{
    return text(at, std::move(start), id, {0, 10});
}

// Equation n gets the id 5100 + n, for example 5103 for n = 3, by which present() finds the line
// again.
DialogItem residual(int equation, Point at)
{
    return line(kResidual + equation, at, " 0.00e+00");
}

platform::DialogTemplate monitorTemplate()
{
    return {.title = " Results monitor ",
            .size = {140, 82},
            .items =
                {
                    line(kProgram, {2, 72}),
                    line(kMessage, {2, 62}),
                    line(33665, {2, 52}, "      Residuals:     "),
                    line(33672, {2, 42}, "  Velocities:     "),
                    residual(kEquationU, {2, 32}),
                    residual(kEquationV, {2, 22}),
                    residual(kEquationW, {2, 12}),
                    line(33673, {44, 32}, "        Pres.:"),
                    residual(kEquationPressure, {100, 32}),
                    line(33674, {44, 22}, "        k:"),
                    residual(kEquationK, {100, 22}),
                    line(33685, {44, 12}, "        Eps.:"),
                    residual(kEquationEpsilon, {100, 12}),
                    button(kUpdateButton, {1, 0}, "Update information", {140, 12}),
                },
            .position = Point{3, 3}};
}

void present(platform::Dialog& dialog, const Status& status)
{
    dialog.setText(kProgram, status.mc_program);
    dialog.setText(kMessage, status.mc_message);
    // Eight characters fit a value such as 1.23e-03. The loop runs over consecutive equation
    // numbers, so each number in the range needs its residual() line in the template.
    for (int equation = kEquationU; equation <= kEquationEpsilon; ++equation)
        dialog.setText(kResidual + equation, format("%8.2e ", status.MaxResidual[equation]));
}

} // namespace

Monitor::Monitor() : dialog_(monitorTemplate())
{
    dialog_.showModeless([](int) { show(); });
    setMonitor([this](const Status& status) { present(dialog_, status); });
}

Monitor::~Monitor()
{
    // The receiver refers to this object, so it must go before dialog_ is destroyed, which happens
    // after this body.
    setMonitor({});
}

} // namespace juvor
