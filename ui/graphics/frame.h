#pragma once

#include "core/model/model.h"
#include "platform/window.h"
#include "ui/graphics/graphics_memory.h"
#include "ui/graphics/selection.h"
#include "ui/graphics/view.h"

#include <optional>
#include <string>

namespace juvor {

struct Workspace;

/// What a kind of graphics window says about itself.
struct WindowKind {
    std::string title;
    platform::Menu menu;
    std::string metafile;                ///< where Save writes
    Plane plane = Plane::Plan;           ///< in a vertical one, Ctrl and an arrow key scale one direction
    std::optional<SectionIndex> section; ///< a rebuild cuts it back to the grid, for all windows
    View GraphicsMemory::*sharedView = nullptr; ///< if the view is not the window's own
    bool refreshesMonitor = true;               ///< after each rebuild
};

/// What becomes of the picture after a command.
enum class Redraw { No, Yes };

/// The frame of every graphics window: view, selection, keys, timer, two-point enlargement and Save.
/// A window gives its kind, draws its picture, and overrides the commands in which it differs. It need not
/// turn down the frame's other commands, since only those of its menu and its keys arrive.
///
/// The functions that are given the model run under its lock. To do something without the lock, such as
/// showing a dialog, override the message itself and pass on the rest.
class GraphicsWindow : public platform::WindowProcedure {
public:
    GraphicsWindow(Workspace& workspace, WindowKind kind);

    /// Returns when the window has been closed.
    void run() { window_.run(*this); }

    void onCreate() override;
    void onCommand(int id) override;
    void onKey(platform::KeyPress press) override;
    void onButtonDown(Point mouse) override;
    void onTimer(int id) override;

protected:
    static constexpr int kNoCommand = 0;

    /// Called once before the first picture, with the view at its defaults.
    virtual void prepare(Model&) {}
    virtual Picture draw(Model& model) = 0;
    /// Gets every command but Save.
    virtual Redraw execute(int id, Model& model);
    /// The command that a key stands for, or kNoCommand.
    virtual int commandOf(platform::KeyPress press) const;

    /// Draws and shows the picture. Takes the lock.
    void rebuild();

    Workspace& workspace() { return workspace_; }
    platform::Window& window() { return window_; }
    TwoPointEnlargement& enlargement() { return enlargement_; }
    // Only under the lock:
    View& view();
    GraphicsMemory& memory();

private:
    void executeTimerCommand(int id);
    void save() const;

    Workspace& workspace_;
    WindowKind kind_;
    platform::Window window_;
    View ownView_;
    TwoPointEnlargement enlargement_;
    Picture shown_;
};

} // namespace juvor
