/*
 * Answers whether the network can be reached, for other shell components as well, and opens a
 * popup on enabling if it can't.
 */
#include "game/shell/InternetCheck.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"

namespace sluice {

void InternetCheck::Declare(Fields<InternetCheck>& f) {
    f.Field("NoInternetPopup", &InternetCheck::NoInternetPopup);
}

bool InternetCheck::IsReachable(Engine& engine) {
    const Device* device = engine.FindPlugin<Device>();
    // With no Device plugin the network counts as reachable.
    return !device || device->IsNetworkReachable();
}

void InternetCheck::OnEnable() {
    if (!IsReachable(GetEngine()) && NoInternetPopup) NoInternetPopup->SetActive(true);
}

}  // namespace sluice
