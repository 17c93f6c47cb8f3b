/*
 * Turns down a screenshot request with an error line, since no frame exists.
 */
#include "platform/render/Presenter.h"

#include "platform/base/Log.h"

namespace sluice {

bool NullPresenter::SaveScreenshot(const std::string& file) {
    Log::Error("Screenshot " + file + " not written: nothing is drawn without a presenter");
    return false;
}

}  // namespace sluice
