/*
 * Turns window messages into changes of the view and of the model's display state, and redraws the
 * picture from both. A command, whether from the menu or from a key, passes through onCommand to
 * execute, which runs with the model and reports whether a new picture is needed. Only then does
 * rebuild draw again, as it also does on a timer tick. The last picture is kept, so that saving
 * needs no new drawing.
 */
#include "ui/graphics/frame.h"

#include "core/base/arithmetic.h"
#include "core/base/output_file.h"
#include "core/base/status.h"
#include "core/grid/bed_update.h"
#include "platform/render.h"
#include "ui/graphics/commands.h"
#include "ui/workspace.h"

#include <algorithm>
#include <utility>

namespace juvor {

using namespace command;
using platform::Key;

namespace {

constexpr int kRefreshTimer = 982;
constexpr std::chrono::seconds kDefaultPeriod{5};

struct KeyBinding {
    Key key;
    int plain;
    int withCtrl; ///< in a vertical plane
};

// Enlarging, PageDown and Home have the same command in both columns, so Ctrl makes no difference
// to them.
constexpr auto kKeys = std::to_array<KeyBinding>({
    {Key::Up, kUp, kCtrlUp},
    {Key::Down, kDown, kCtrlDown},
    {Key::Left, kLeft, kCtrlLeft},
    {Key::Right, kRight, kCtrlRight},
    {Key::PageUp, kEnlarge, kEnlarge},
    {Key::PageDown, kPageDown, kPageDown},
    {Key::Home, kBack, kBack},
});

/// A time-dependent sediment run may compute the flow at each of its steps.
bool computesFlow(const BusyFlags& flags, const Settings& settings)
{
    return flags.gFlagFlow || (flags.gFlagSedim && settings.FlagTSC == 1 && settings.FlagTFS == 1);
}

/// A running flow computation must take up the new grid, or its inflow and outflow would no longer match.
void moveBed(Model& model, int id, bool flowIsRunning)
{
    clearArithmeticFaults(); // those of drawing are harmless
    if (id == kBedchangeForward)
        bedchange(model);
    else
        nbedchange(model);
    if (flowIsRunning)
        model.iteration.FlagGridChange = true;
}

} // namespace

GraphicsWindow::GraphicsWindow(Workspace& workspace, WindowKind kind)
    : workspace_(workspace), kind_(std::move(kind)), window_({kind_.title, kind_.menu, kWindowSize})
{
}

void GraphicsWindow::onCreate()
{
    workspace_.withModel([this](Model& model) {
        // The view gets its defaults before prepare runs, so a window can still change them there.
        view() = defaultView(model.display, kind_.plane, model.settings.FlagPlotVertical);
        prepare(model);
    });
    rebuild();
}

void GraphicsWindow::onCommand(int id)
{
    // Save is taken out before the model is claimed, because save takes the lock itself and works
    // from the kept picture.
    if (id == kSave)
        return save();
    Redraw redraw = Redraw::No;
    // The redraw waits until perform has returned, since rebuild takes the lock on its own.
    workspace_.perform([&](Model& model) { redraw = execute(id, model); });
    if (redraw == Redraw::Yes)
        rebuild();
}

void GraphicsWindow::onKey(platform::KeyPress press)
{
    if (const int id = commandOf(press); id != kNoCommand)
        onCommand(id);
}

void GraphicsWindow::onButtonDown(Point mouse)
{
    const auto click = [&](const Model& model) {
        return enlargement_.click(clickedPoint(mouse, model.display), view());
    };
    // Testing active() first lets an ordinary click end here without waiting for the lock.
    if (enlargement_.active() && workspace_.withModel(click))
        rebuild();
}

void GraphicsWindow::onTimer(int id)
{
    if (id == kRefreshTimer)
        rebuild();
}

Redraw GraphicsWindow::execute(int id, Model& model)
{
    switch (id) {
    case kBack:
        view() = defaultView(model.display, kind_.plane, model.settings.FlagPlotVertical);
        return Redraw::Yes;
    case kTwoPointEnlarge:
        enlargement_.begin();
        return Redraw::No;
    case kBedchangeForward:
    case kBedchangeBack:
        moveBed(model, id, computesFlow(workspace_.flags, model.settings));
        return Redraw::No;
    default:
        // The order matters: the selection is tried only if the view did not take the command, and
        // the timer only if neither did.
        if (changeView(view(), id) || changeSelection(model.display, model.grid, id))
            return Redraw::Yes;
        executeTimerCommand(id);
        return Redraw::No;
    }
}

void GraphicsWindow::executeTimerCommand(int id)
{
    // An existing entry is left as it is, so a period chosen earlier survives closing the window;
    // a title seen for the first time gets 5 seconds. The reference lets the last branch write
    // straight into the map.
    std::chrono::seconds& period =
        memory().timerPeriods.try_emplace(kind_.title, kDefaultPeriod).first->second;
    // The period is read when the timer is started; choosing another one only stores it for the
    // next start.
    if (id == kStartTimer)
        window_.startTimer(kRefreshTimer, period);
    else if (id == kEndTimer)
        window_.stopTimer(kRefreshTimer);
    else if (const std::optional<int> seconds = chosen(kTimerPeriods, id))
        period = std::chrono::seconds(*seconds);
}

int GraphicsWindow::commandOf(platform::KeyPress press) const
{
    const auto binding = std::ranges::find(kKeys, press.key, &KeyBinding::key);
    if (binding == kKeys.end())
        return kNoCommand;
    // In the plan Ctrl is ignored and the plain command is sent.
    const bool scales = press.modifier == platform::Modifier::Ctrl && kind_.plane != Plane::Plan;
    return scales ? binding->withCtrl : binding->plain;
}

void GraphicsWindow::rebuild()
{
    // The section is cut back before draw uses it as an index. The picture leaves the lock as a
    // value, so the window calls below run without it.
    shown_ = workspace_.withModel([this](Model& model) {
        if (kind_.section)
            limitSection(model, *kind_.section);
        return draw(model);
    });
    window_.setPicture(shown_);
    if (kind_.refreshesMonitor)
        show();
}

void GraphicsWindow::save() const
{
    const std::string svg = platform::toSvg(shown_, kWindowSize);
    const std::scoped_lock held(workspace_.lock); // keeps the process from ending in the middle of the file
    if (!writeFile(kind_.metafile, svg))
        showMessage(format("cannot write file '%s' ", kind_.metafile));
}

View& GraphicsWindow::view()
{
    return kind_.sharedView ? memory().*kind_.sharedView : ownView_;
}

GraphicsMemory& GraphicsWindow::memory()
{
    return workspace_.graphics;
}

} // namespace juvor
