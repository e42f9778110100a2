#pragma once

#include <string>

namespace juvor::platform {

class Window;

enum class Icon { None, Error };

/// Shows a text with an OK button and returns when that was pressed. The owner, if any, is disabled
/// meanwhile.
void messageBox(const Window* owner, const std::string& text, const std::string& title,
                Icon icon = Icon::None);

} // namespace juvor::platform
