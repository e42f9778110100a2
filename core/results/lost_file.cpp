/*
 * Runs a file-writing callback and turns a WriteError into a message and false; other exceptions
 * pass through.
 */
#include "core/results/lost_file.h"

#include "core/base/status.h"

namespace juvor {

bool writeOrGoOn(Model& model, const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const WriteError& error) {
        showMessage(error.what());
        model.lostFile = error;
        return false;
    }
}

} // namespace juvor
