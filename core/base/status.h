#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

/// What the program is doing, for the monitor. Any thread may call these.
namespace juvor {

struct Status {
    std::string mc_program;              ///< the running step
    std::string mc_message;              ///< the last message
    std::array<double, 7> MaxResidual{}; ///< by equation number
};

/// Texts are cut to 71 characters. They appear at the next show().
void setProgram(std::string_view text);
void setMessage(std::string_view text);
/// The residuals must be finite.
void setResiduals(const std::array<double, 7>& MaxResidual);

Status currentStatus();

/// Hands the status to the monitor.
void show();

/// setMessage, then show.
void showMessage(std::string_view text);

/// Installs the receiver of show(), or none. It is called by one thread at a time and must return at once.
void setMonitor(std::function<void(const Status&)> monitor);

} // namespace juvor
